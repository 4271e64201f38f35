/*
 * Maps the key names used in hotkey texts to platform key codes through a fixed table that is
 * searched in order.
 */
#include "vorn/gui/KeyTables.h"

#include <strings.h>

#include <cstring>

namespace GUI {

// The array has exactly kKeyNameCount entries, and the lookup walks all of them, so the count and
// the rows must agree.
const KeyNameToScanCode KeyNameToScanCodeTable[kKeyNameCount] = {
    {29, "0"},      {18, "1"},       {19, "2"},         {20, "3"},        {21, "4"},         {23, "5"},
    {22, "6"},      {26, "7"},       {28, "8"},         {25, "9"},        {0, "a"},          {11, "b"},
    {8, "c"},       {2, "d"},        {14, "e"},         {3, "f"},         {5, "g"},          {4, "h"},
    {34, "i"},      {38, "j"},       {40, "k"},         {37, "l"},        {46, "m"},         {45, "n"},
    {31, "o"},      {35, "p"},       {12, "q"},         {15, "r"},        {1, "s"},          {17, "t"},
    {32, "u"},      {9, "v"},        {13, "w"},         {7, "x"},         {16, "y"},         {6, "z"},
    {122, "f1"},    {120, "f2"},     {99, "f3"},        {118, "f4"},      {96, "f5"},        {97, "f6"},
    {98, "f7"},     {100, "f8"},     {101, "f9"},       {109, "f10"},     {103, "f11"},      {111, "f12"},
    {82, "num0"},   {83, "num1"},    {84, "num2"},      {85, "num3"},     {86, "num4"},      {87, "num5"},
    {88, "num6"},   {89, "num7"},    {91, "num8"},      {92, "num9"},     {76, "numenter"},  {69, "num+"},
    {75, "num/"},   {65, "num."},    {67, "num*"},      {78, "num-"},     {39, "'"},         {50, "`"},
    {44, "/"},      {42, "\\"},      {47, "."},         {27, "-"},        {24, "="},         {33, "["},
    {30, "]"},      {41, ";"},       {51, "backspace"}, {57, "capslock"}, {0, "scrolllock"}, {0, "numlock"},
    {0, "insert"},  {117, "delete"}, {123, "left"},     {124, "right"},   {126, "up"},       {125, "down"},
    {119, "end"},   {53, "esc"},     {115, "home"},     {36, "enter"},    {116, "pageup"},   {121, "pagedown"},
    {0, "pause"},   {59, "lctrl"},   {62, "rctrl"},     {55, "lalt"},     {0, "ralt"},       {56, "lshift"},
    {60, "rshift"}, {48, "tab"},     {49, "space"},
};

// Only the first length characters of name are compared, so name may be a slice of a longer hotkey
// text without its own terminator.
int KeyNameToScanCodeLookup(const char* name, int length) {
    for (const KeyNameToScanCode& entry : KeyNameToScanCodeTable)
        if (static_cast<int>(std::strlen(entry.name)) == length && strncasecmp(entry.name, name, length) == 0)
            return entry.code;
    // An unknown name and a name whose entry has code 0 give the same result.
    return 0;
}

}  // namespace GUI
