#pragma once

// The PC character set's line-drawing glyphs as Unicode characters.
namespace reelbase::platform::glyph {

inline constexpr char32_t SingleHorizontal = U'─', SingleVertical = U'│', SingleTopLeft = U'┌',
                          SingleTopRight = U'┐', SingleBottomLeft = U'└', SingleBottomRight = U'┘',
                          SingleTeeLeft = U'├', SingleTeeRight = U'┤';
inline constexpr char32_t DoubleHorizontal = U'═', DoubleVertical = U'║', DoubleTopLeft = U'╔',
                          DoubleTopRight = U'╗', DoubleBottomLeft = U'╚', DoubleBottomRight = U'╝',
                          // A single horizontal line meeting a double vertical side.
                          DoubleTeeLeft = U'╟', DoubleTeeRight = U'╢';
inline constexpr char32_t LightShade = U'░', ArrowUp = U'↑', ArrowDown = U'↓', Block = U'█',
                          CheckMark = U'»';

}  // namespace reelbase::platform::glyph
