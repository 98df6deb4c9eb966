/*
 * Reads a SOFA file through libmysofa and copies it into plain vectors of angles and per-ear
 * responses. The shape is checked before anything is indexed, since the copy loop relies on the
 * array sizes. The output set is first touched once those checks have passed, so a rejected file
 * leaves it as it was.
 */
#include "MeasuredHrirSet.h"

#include <mysofa.h>

#include <memory>

namespace qv::hrirtables
{

namespace
{

// Lets the unique_ptr release the library's structure on every return path.
struct SofaDeleter
{
    void operator()(MYSOFA_HRTF* hrtf) const noexcept { mysofa_free(hrtf); }
};

bool checkShape(const MYSOFA_HRTF& sofa, std::string& error)
{
    if (sofa.R != 2 || sofa.C != 3 || sofa.M == 0 || sofa.N == 0)
    {
        error = "expected two receivers and at least one measurement";
        return false;
    }
    if (sofa.DataSamplingRate.elements < 1 || sofa.DataSamplingRate.values[0] != 48000.0f)
    {
        error = "expected a sampling rate of 48000 Hz";
        return false;
    }
    // Three coordinates per measurement and one value per measurement, receiver and tap: 10
    // measurements of 256 taps need 30 and 5120 elements.
    if (sofa.SourcePosition.elements != sofa.M * 3 || sofa.DataIR.elements != sofa.M * sofa.R * sofa.N)
    {
        error = "source positions or impulse responses have an unexpected size";
        return false;
    }
    return true;
}

} // namespace

bool loadMeasuredHrirSet(const std::string& path, MeasuredHrirSet& set, std::string& error)
{
    int status = 0;
    std::unique_ptr<MYSOFA_HRTF, SofaDeleter> sofa(mysofa_load(path.c_str(), &status));
    if (!sofa || status != MYSOFA_OK)
    {
        error = "cannot read " + path + " (libmysofa error " + std::to_string(status) + ")";
        return false;
    }
    if (!checkShape(*sofa, error))
        return false;

    // The raw loader keeps the file's coordinates; SimpleFreeFieldHRIR stores them spherical as a
    // rule, and this leaves a spherical array as it is.
    mysofa_tospherical(sofa.get());
    const std::size_t count = sofa->M;
    const std::size_t taps = sofa->N;
    set.length = taps;
    set.azimuthDegrees.resize(count);
    set.elevationDegrees.resize(count);
    set.left.resize(count * taps);
    set.right.resize(count * taps);
    for (std::size_t m = 0; m < count; ++m)
    {
        set.azimuthDegrees[m] = sofa->SourcePosition.values[3 * m];
        set.elevationDegrees[m] = sofa->SourcePosition.values[3 * m + 1];
        // Each measurement stores all taps of the first receiver, then all of the second. With 256
        // taps, measurement 1 has its left ear at 512 and its right at 768.
        const float* ir = sofa->DataIR.values + m * 2 * taps;
        for (std::size_t i = 0; i < taps; ++i)
        {
            set.left[m * taps + i] = ir[i];
            set.right[m * taps + i] = ir[taps + i];
        }
    }
    return true;
}

} // namespace qv::hrirtables
