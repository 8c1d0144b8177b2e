#pragma once

namespace kov {

// The file channel the data file is read through, both for its header and for its samples.
constexpr int kDataChannel = 1;

// The channel the data file is read through once more, to tell why it was refused.
constexpr int kCauseChannel = 2;

}  // namespace kov
