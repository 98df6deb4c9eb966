// Generates the two compiled-in HRIR datasets (raw and time-aligned) from the measured KU100 set.
// Usage: orvela_hrir_tables <set.sofa> <raw.bin> <time-aligned.bin>

#include "HrirTables.h"
#include "MeasuredHrirSet.h"
#include "TargetGrid.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    using namespace qv::hrirtables;
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s <set.sofa> <raw.bin> <time-aligned.bin>\n", argv[0]);
        return 2;
    }
    MeasuredHrirSet measured;
    std::string error;
    if (!loadMeasuredHrirSet(argv[1], measured, error))
    {
        std::fprintf(stderr, "orvela_hrir_tables: %s\n", error.c_str());
        return 1;
    }
    const HrirTables tables = buildHrirTables(measured, makeTargetGrid());
    if (!writeTable(argv[2], tables.raw, error) || !writeTable(argv[3], tables.timeAligned, error))
    {
        std::fprintf(stderr, "orvela_hrir_tables: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
