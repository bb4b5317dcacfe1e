#include "CSLPeripherals.h"

#include "CSLSaving.h"

namespace csl {
namespace {

// The hooks with their defaults; the peripheral components install theirs
// over these when they are linked in. Movies are pulled by the layer itself.
Peripherals defaults()
{
    Peripherals p;
    p.saveMovie = &startMovieTransfer;
    p.finishMovies = &finishMovieTransfers;
    return p;
}

} // namespace

Peripherals& peripherals()
{
    static Peripherals instance = defaults();
    return instance;
}

void resetPeripherals()
{
    peripherals() = defaults();
}

} // namespace csl
