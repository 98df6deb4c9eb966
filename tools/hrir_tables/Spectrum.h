#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace qv::hrirtables
{

/** In-place discrete Fourier transform of a power-of-two length (radix 2), forward with
    e^(-i...) or inverse with e^(+i...) scaled by 1/N, in double precision. The generator runs once
    per build over a few thousand short responses, so plainness beats speed here. */
void fourierTransform(std::vector<std::complex<double>>& values, bool inverse);

/** The smallest power of two not below n. */
std::size_t nextPowerOfTwo(std::size_t n);

/** The minimum-phase response with the same magnitude spectrum as response (through the folded
    real cepstrum), fftSize samples long; fftSize is a power of two at least twice the length. */
std::vector<double> minimumPhaseOf(const double* response, std::size_t length, std::size_t fftSize);

/** out[n] = in[n + advance] for an advance of any fraction of a sample, by a linear phase shift
    of the zero-padded spectrum (an ideal band-limited shift of the padded response); samples
    that would come from beyond either end of the padding read as the padding's zeros wrapped
    around, which lie far outside the length kept. */
void advanceResponse(const double* in, std::size_t length, double advanceSamples, double* out);

} // namespace qv::hrirtables
