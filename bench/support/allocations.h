// Counts the program's allocations, to check that a steady world allocates nothing: linked into
// every benchmark, whose operator new (allocations.cpp) counts each call.
#pragma once

namespace bench {

// How many times operator new has run in this program so far.
long allocations();

}  // namespace bench
