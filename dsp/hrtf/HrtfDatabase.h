#pragma once

#include "dsp/factory/IFactory.h"
#include "dsp/geometry/ISphericalTriangulation.h"
#include "dsp/hrtf/HrtfDataset.h"
#include "dsp/hrtf/HrtfDatasetKind.h"
#include "dsp/hrtf/HrtfScratchRecord.h"
#include "dsp/hrtf/IHrtfDatabase.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qv::dsp
{

/** The compiled-in measured HRIRs (KU100 dummy head, 48 kHz): for any direction, blends the three
    measured directions around it. The HRIR blocks are read in place, never copied. The convex
    hull over all directions is costly: the databases of a compiled-in set share one, built by the
    first of the process, so later ones cost next to nothing. A database of a caller's dataset
    builds its own.
    lookup may run on any number of threads at once: each thread blends into a record of its own,
    made on its first lookup in this database and kept until the database ends. */
class HrtfDatabase final : public IHrtfDatabase
{
public:
    /** Opens a compiled-in set. Throws UnsupportedSampleRateException for any rate but 48000 and
        HrtfDatasetSizeMismatchException when the set's stored size is not the expected one. */
    HrtfDatabase(double sampleRate, HrtfDatasetKind kind, IFactory& factory);

    /** Opens a dataset laid out as the compiled-in ones, with the same checks; the data must
        outlive the database. */
    HrtfDatabase(double sampleRate, const HrtfDataset& dataset, IFactory& factory);

    /** Frees every thread's record; no lookup may be running. */
    ~HrtfDatabase() override;

    HrtfDatabase(const HrtfDatabase&) = delete;
    HrtfDatabase& operator=(const HrtfDatabase&) = delete;

    HrirPair lookup(float azimuthDegrees, float elevationDegrees) override;
    std::vector<float> getDiffuseFieldResponse(std::size_t pointCount) const override;

private:
    HrtfDatabase(const HrtfDataset& dataset, IFactory& factory, double sampleRate, bool compiledIn);

    HrtfScratchRecord& threadScratch();
    HrtfScratchRecord* claimRecord();
    std::vector<float> powerAverageMagnitudes() const;

    std::vector<float> columns;
    std::span<const float> azimuths;
    std::span<const float> elevations;
    std::span<const float> itds;
    const float* leftBlock = nullptr;
    const float* rightBlock = nullptr;
    std::size_t directionCount = 0;
    std::size_t hrirLength = 0;
    // Leading taps of the responses that hold every sample that is not zero, in any direction.
    std::size_t blendedTaps = 0;
    // Shared read-only by every database of the same compiled-in set, which is built once per
    // process: the hull over all directions costs more than a short render.
    std::shared_ptr<const ISphericalTriangulation> triangulation;
    // Every record handed out, newest first; pushed without a lock so that a thread's first
    // lookup never waits for another thread's.
    std::atomic<HrtfScratchRecord*> records{nullptr};
    // Identifies this database in the threads' record maps; unlike its address it is never
    // reused by a later database, so a thread cannot find a record of a database that ended.
    std::uint64_t serial = 0;
};

} // namespace qv::dsp
