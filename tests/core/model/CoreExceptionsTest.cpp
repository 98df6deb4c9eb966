/*
 * Checks that the core's exception types can be caught by their standard base classes without
 * losing message or type.
 */
#include "core/model/InvalidAudioClipException.h"
#include "core/model/InvalidSampleRateException.h"
#include "core/model/OutOfRangeException.h"
#include "core/model/PlayerNotFoundException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace qv::orvela::core;

namespace
{

// Callers catch the core's exceptions by their standard bases as well as by their own type;
// both must see the message unchanged.
template <typename Exception, typename Base>
void expectCaughtAsBaseWithMessage(const std::string& message)
{
    // If Exception did not derive from Base, the handler would not match and the exception would
    // leave the function, which fails the test.
    try
    {
        throw Exception(message);
    }
    catch (const Base& e)
    {
        EXPECT_EQ(std::string(e.what()), message);
        // The handler takes a reference, so the object is not sliced and the cast can still find
        // the derived type.
        EXPECT_NE(dynamic_cast<const Exception*>(&e), nullptr);
    }
}

} // namespace

TEST(CoreExceptions, DeriveFromStandardBasesAndKeepTheirMessage)
{
    expectCaughtAsBaseWithMessage<InvalidAudioClipException, std::invalid_argument>(
        "AudioClip channels must have equal length");
    expectCaughtAsBaseWithMessage<InvalidSampleRateException, std::invalid_argument>(
        "Resampler sample rates must be positive");
    expectCaughtAsBaseWithMessage<OutOfRangeException, std::out_of_range>("gesture index out of range");
    expectCaughtAsBaseWithMessage<PlayerNotFoundException, std::runtime_error>("no player is bound to the gesture");
}
