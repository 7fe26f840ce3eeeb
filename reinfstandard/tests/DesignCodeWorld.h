#pragma once
// Fake design-code components and the registry marks that make them
// standards, for tests that each run in a process of their own (the library
// finds its components once per process).
#include "KRV_DesignCodeInterfaces.h"

#include "win/cstring.h"
#include "win/winerror.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace reinfstd_test {

// What a fake component answers, and what it was last given.
struct ComponentScript {
  bool tables = true;
  bool tables2 = true;
  bool dialogs = true;
  HRESULT answer = S_OK;             // every operation's HRESULT
  double length = 0.0;               // written into a length result
  int number = 0;                    // written into an int out-argument
  bool writeNumber = true;           // whether it is written
  std::vector<std::wstring> texts;   // grades and persistent data answered
  bool textsAsArray = true;          // false: the first text alone, not in an array

  int position = 0;                  // the position last called
  std::vector<double> values;        // its double arguments, in order
  short flag = -1;
  std::wstring text1, text2;
  int numberIn = 0;                  // an int argument as received
  VARTYPE receivedType = VT_EMPTY;   // the VARIANT of setPersistentData
  std::vector<std::wstring> receivedTexts;

  int created = 0;                   // objects made so far, numbered from 1
  std::set<int> alive;               // numbers of the objects still referenced
};

// Serves CoCreateInstance for the class with fake components following a
// script that lives for the rest of the process.
ComponentScript& serve(const wchar_t* clsid);

// CLSID\<clsid>\KRV_REINF_STANDARD with the standard's name as default value.
void markStandard(const wchar_t* clsid, const wchar_t* standard);
void setVersion(const wchar_t* clsid, DWORD version);
void setStringVersion(const wchar_t* clsid, const wchar_t* version);
// A class without the mark, so that "CLSID" exists.
void addPlainClass(const wchar_t* clsid);

// How often the component library of that file name registered itself.
DWORD registrationCount(const wchar_t* fileName);
// The message boxes shown so far.
std::vector<std::wstring> messageBoxes();
// The standards of at least that version, as plain strings.
std::vector<std::wstring> standards(int minimumVersion);
std::vector<std::wstring> plain(const std::vector<CString>& texts);

// Runs body in a child process of its own (with an empty registry in
// memory) and fails when the child fails or dies.
void inFreshProcess(const std::function<void()>& body);

}  // namespace reinfstd_test
