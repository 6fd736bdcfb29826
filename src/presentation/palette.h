// The colours of the game's texts.
#pragma once

#include "runtime/platform.h"

namespace vk::palette {

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kCream{250, 240, 210};
inline constexpr Color kGold{255, 210, 90};
inline constexpr Color kRed{255, 90, 90};
inline constexpr Color kSilver{200, 205, 215};
inline constexpr Color kPaleGreen{128, 255, 128};
inline constexpr Color kHighlight{255, 220, 120};
inline constexpr Color kDim{190, 190, 200};
inline constexpr Color kEmber{255, 150, 70};

}  // namespace vk::palette
