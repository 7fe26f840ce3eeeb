#pragma once
#include "adesk.h"
#include "ap/rtcodes.h"

// Matches text against one of the host's wildcard patterns; answers RTNORM
// on a match, RTERROR otherwise (also for a null argument). Letters compare
// with their case.
//
// A pattern is a list of alternatives separated by ','; the text matches
// when it matches any of them. An alternative starting with '~' matches
// every text its remainder does not match. Within an alternative:
//   #  one digit               @  one letter (ASCII or Latin-1)
//   .  one character that is neither a digit nor a letter
//   *  any run of characters, also none
//   ?  any one character
//   [..]  one character of the set, [~..] one outside it; a-z is a range;
//         ']' right after '[' or '[~' belongs to the set
//   `  takes the next character as it is (also ',', '~', '[' ...)
// Any other character matches itself; a '[' without its ']' is a plain
// character.
int acutWcMatch(const ACHAR* text, const ACHAR* pattern);
