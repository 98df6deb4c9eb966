#pragma once
// Moved to the core: the interfaces are the core's; the concrete factory stays in logic.
#include "core/IPresenter.h"
