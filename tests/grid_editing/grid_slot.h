#pragma once

// The height of a 5-minute slot in the grids of the tests, in twips.
inline constexpr float slot = 30;
