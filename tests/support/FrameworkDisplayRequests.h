#pragma once

namespace qv::testing
{
/** How many requests the framework's own connection to the X display has made so far (the
    connection's request serial): a question to the server, such as where the pointer is, adds
    one. Zero while the framework has no display. Message thread only. */
unsigned long frameworkDisplayRequests();
} // namespace qv::testing
