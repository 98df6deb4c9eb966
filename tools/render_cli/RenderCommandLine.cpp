/*
 * Turns the tool's arguments into a filled command or an error text for the user. One walk over
 * the list applies the options at once and sets the other arguments aside; these are then read in
 * order as input, output and points, so options may stand anywhere between them. The first mistake
 * ends the parse with an empty command, so a half-filled one never reaches the caller.
 */
#include "RenderCommandLine.h"

#include <cmath>
#include <sstream>

namespace
{
// Cuts the text at commas and wants a whole number in each piece: "6,3,5" gives three values,
// "6,,5" fails because stof throws on the empty piece. Empty text succeeds with no values, so
// callers must check the count themselves.
bool parseFloats(const std::string& text, std::vector<float>& values)
{
    values.clear();
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ','))
    {
        try
        {
            std::size_t used = 0;
            const float value = std::stof(item, &used);
            // The length test refuses trailing text such as "3m"; the finite test refuses "nan"
            // and "inf", which stof accepts.
            if (used != item.size() || !std::isfinite(value))
                return false;
            values.push_back(value);
        }
        catch (const std::exception&)
        {
            return false;
        }
    }
    return true;
}

bool parseOrders(const std::string& text, qv::orvela::core::RenderOptions& options)
{
    // Cleared first so that the value replaces the default orders instead of adding to them: "13"
    // leaves just the first and third on.
    options.firstOrder = options.secondOrder = options.thirdOrder = options.fourthOrder = false;
    if (text == "none")
        return true;
    for (char order : text)
    {
        switch (order)
        {
        case '1':
            options.firstOrder = true;
            break;
        case '2':
            options.secondOrder = true;
            break;
        case '3':
            options.thirdOrder = true;
            break;
        case '4':
            options.fourthOrder = true;
            break;
        default:
            return false;
        }
    }
    // Empty text passes the loop without a digit and is refused here; "none" is the way to ask for
    // no orders.
    return !text.empty();
}

// Applies one option with its value; false when the value does not fit.
bool applyOption(const std::string& name, const std::string& value, RenderCommandLine& command)
{
    std::vector<float> values;
    // Taken before the number parse, because "12" means two orders here and "none" is no number.
    if (name == "--orders")
        return parseOrders(value, command.options);
    if (!parseFloats(value, values))
        return false;
    if (name == "--room" && values.size() == 3 && values[0] > 0 && values[1] > 0 && values[2] > 0)
    {
        command.widthMetres = values[0];
        command.heightMetres = values[1];
        command.depthMetres = values[2];
        return true;
    }
    if (name == "--absorption" && values.size() == 1 && values[0] >= 0 && values[0] <= 1)
        return (command.absorption = values[0]), true;
    if (name == "--doppler" && values.size() == 1 && values[0] >= 0 && values[0] <= 100)
        return (command.options.doppler = values[0]), true;
    // Zero is refused, so a worker count of 0 in the command means that the option was not given.
    // The floor test turns away 2.5.
    if (name == "--workers" && values.size() == 1 && values[0] >= 1 && values[0] <= 256 &&
        values[0] == std::floor(values[0]))
        return (command.workers = static_cast<std::size_t>(values[0])), true;
    return false;
}
} // namespace

ParsedCommandLine parseRenderCommandLine(const std::vector<std::string>& arguments)
{
    RenderCommandLine command;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        // This option takes no value, so it has to be caught before the branch that uses up the
        // next argument.
        if (argument == "--no-direct")
            command.options.direct = false;
        else if (argument.rfind("--", 0) == 0)
        {
            // The end test comes first, as it guards the read of the next argument.
            if (i + 1 == arguments.size() || !applyOption(argument, arguments[i + 1], command))
                return {std::nullopt, "bad or missing value for " + argument};
            ++i;
        }
        else
            positional.push_back(argument);
    }
    if (positional.size() < 3)
        return {std::nullopt, "an input file, an output file and at least one point are needed"};
    command.inputPath = positional[0];
    command.outputPath = positional[1];
    for (std::size_t i = 2; i < positional.size(); ++i)
    {
        std::vector<float> xyz;
        if (!parseFloats(positional[i], xyz) || xyz.size() != 3)
            return {std::nullopt, "a point is x,y,z: " + positional[i]};
        command.points.push_back({xyz[0], xyz[1], xyz[2]});
    }
    return {command, {}};
}

std::string renderUsage()
{
    // The room size and absorption in brackets repeat the initialisers in RenderCommandLine and
    // must change with them.
    return "usage: orvela_render_cli [options] <input.wav> <output.wav> <x,y,z> [<x,y,z> ...]\n"
           "  Points are room-normalised: x -1 left wall .. +1 right wall, y -1 floor .. +1 ceiling,\n"
           "  z -1 front wall .. +1 back wall; the listener's head is at 0,0,0. The sound travels\n"
           "  through the points in straight lines at an even pace over its length.\n"
           "options:\n"
           "  --room W,H,D       room size in metres (6,3,5)\n"
           "  --absorption A     wall absorption 0..1 (0.3)\n"
           "  --orders 1234      reflection orders to render, or none (12)\n"
           "  --no-direct        leave out the direct sound\n"
           "  --doppler P        Doppler amount in per cent (100)\n"
           "  --workers N        reflection worker threads (one fewer than the hardware threads)\n";
}
