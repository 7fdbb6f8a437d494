#pragma once
// The scrambler's alphabets and keys. They are part of the file and clipboard
// formats, shared by every copy of the program, not secrets: a copy reads
// another's scrambled values only when these are the same, so they never
// change.

namespace Scrambler {

// Mode 1: 26 punctuation characters, the digits and the lower-case letters.
// Neither a double quote (it encloses a pasted block), a blank, a back-slash
// nor a back-quote, and no capital, so that a search that ignores case finds
// one place for every character.
inline constexpr char Alphabet1[] = "ki/];9}s54a7vh@c0:{%#$&beg=_6,-wf(rldot).yj?+*8x~3p|nu[!qz^2m1";
// Mode 2: the lower-case letters.
inline constexpr char Alphabet2[] = "mpslyriznhdaevouqjwkctbgfx";
// Mode 3: the capitals but I and O, and the digits 2 to 9.
inline constexpr char Alphabet3[] = "YX9GJ3ECMZ4VHSLFWA62NKPUBRDQT875";

// One key per scrambled value of the preferences and game files.
inline constexpr char KeyCombinaison[] = "CfgKQyXfqEZnc";
inline constexpr char KeyPartieGagnee[] = "bDvkIewFCFdXx";
inline constexpr char KeyPartiePerdue[] = "gAFmEBQBwyBQz";
inline constexpr char KeyJoueurATriche[] = "yGyOQaYcLGDJKw";
inline constexpr char KeyCombinaisonVue[] = "QnqOpLlwocowFZ";
// The key of a combination passed through the clipboard.
inline constexpr char KeyPressePapiers[] = "dgkoNMgcwKkklpF";

} // namespace Scrambler
