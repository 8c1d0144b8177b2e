#pragma once

namespace kov {

// The file channel the data file is read through, both for its header and for its samples.
constexpr int kDataChannel = 1;

}  // namespace kov
