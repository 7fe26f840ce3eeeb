// Fake design-code components, registry marks and the fresh-process runner.
#include "DesignCodeWorld.h"

#include "KRV_CReinforcementStandards.h"

#include "ap/messagesink.h"
#include "win/com.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <sys/wait.h>
#include <unistd.h>

namespace reinfstd_test {
namespace {

std::vector<std::wstring> arrayTexts(const VARIANT& value)
{
  std::vector<std::wstring> texts;
  if (!(value.vt & VT_ARRAY) || !value.parray) return texts;
  // These bounds describe an empty range, so the loop does not run if the bound queries leave them
  // unchanged.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(value.parray, 1, &lower);
  SafeArrayGetUBound(value.parray, 1, &upper);
  for (LONG i = lower; i <= upper; ++i) {
    BSTR text = nullptr;
    SafeArrayGetElement(value.parray, &i, &text);
    texts.emplace_back(text ? text : L"");
    SysFreeString(text);
  }
  return texts;
}

// Fills the value before returning the scripted result, so with a failing answer the caller still
// receives a string or array that it has to clear.
HRESULT answerTexts(const ComponentScript& script, VARIANT* value)
{
  // A single BSTR instead of an array lets a test check that the library treats a wrong type as an
  // empty list.
  if (!script.textsAsArray) {
    value->vt = VT_BSTR;
    value->bstrVal = SysAllocString(script.texts.empty() ? L"" : script.texts.front().c_str());
    return script.answer;
  }
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(script.texts.size()));
  for (LONG i = 0; i < static_cast<LONG>(script.texts.size()); ++i) {
    BSTR text = SysAllocString(script.texts[static_cast<std::size_t>(i)].c_str());
    SafeArrayPutElement(array, &i, text);
    SysFreeString(text);
  }
  value->vt = VT_ARRAY | VT_BSTR;
  value->parray = array;
  return script.answer;
}

// One object stands in for all three component interfaces; the script decides which of them it
// offers, supplies the answers and records what arrived. Several components can share a script:
// each takes the next number from created and stays in alive until its last Release, so a leaked
// reference shows up as a number left in alive.
class FakeComponent final : public IDesignCodeTables, public IDesignCodeTables2, public IDesignCodeDialogs {
public:
  explicit FakeComponent(ComponentScript& script) : m_script(script), m_number(++script.created)
  {
    m_script.alive.insert(m_number);
  }
  ~FakeComponent() { m_script.alive.erase(m_number); }

  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Both base interfaces are answered through the IDesignCodeTables part, so each IUnknown query
    // gives the same pointer, as COM's identity rule requires.
    if (riid == IID_IUnknown || riid == IID_IDispatch)
      *ppv = static_cast<IDesignCodeTables*>(this);
    else if (riid == IID_IDesignCodeTables && m_script.tables)
      *ppv = static_cast<IDesignCodeTables*>(this);
    else if (riid == IID_IDesignCodeTables2 && m_script.tables2)
      *ppv = static_cast<IDesignCodeTables2*>(this);
    else if (riid == IID_IDesignCodeDialogs && m_script.dialogs)
      *ppv = static_cast<IDesignCodeDialogs*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override
  {
    const ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
  }
  HRESULT GetTypeInfoCount(UINT* count) override
  {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
  {
    return E_NOTIMPL;
  }

  // Each design-code method passes a number of its own to a shared helper, which stores it in the
  // script's position; a test can read there which method the library called last.
  HRESULT stliTabId(int* id) override { return number(8, id); }
  HRESULT availableSteelGrades(VARIANT* grades) override { return texts(9, grades); }
  HRESULT availableConcreteGrades(VARIANT* grades) override { return texts(10, grades); }
  HRESULT overlapLength(short flag, double value, BSTR text1, BSTR text2, double value1, double value2,
                        double value3, double value4, double* result) override
  {
    return length(11, flag, text1, text2, {value, value1, value2, value3, value4}, result);
  }
  HRESULT anchorageLength(short flag, double value, BSTR text1, BSTR text2, double value1, double value2,
                          double* result) override
  {
    return length(12, flag, text1, text2, {value, value1, value2}, result);
  }
  HRESULT overlapLengthEx(short flag, double value, BSTR text1, BSTR text2, double value1, double value2,
                          double value3, double value4, double extra1, double extra2, double* result) override
  {
    return length(15, flag, text1, text2, {value, value1, value2, value3, value4, extra1, extra2}, result);
  }
  HRESULT anchorageLengthEx(short flag, double value, BSTR text1, BSTR text2, double value1, double value2,
                            double extra1, double extra2, double* result) override
  {
    return length(16, flag, text1, text2, {value, value1, value2, extra1, extra2}, result);
  }
  HRESULT overlapLengthAsk(short* flag, double* value, BSTR* text1, BSTR* text2, double* value1, double* value2,
                           double* value3, double* value4, double* extra1, double* extra2,
                           double* result) override
  {
    // The arguments are recorded before they are overwritten below, so the script shows what the
    // library sent.
    const HRESULT hr = length(17, *flag, *text1, *text2,
                              {*value, *value1, *value2, *value3, *value4, *extra1, *extra2}, result);
    // As a dialog would: the user changes what was passed.
    *flag = 0;
    *value = *value1 = *value2 = *value3 = *value4 = *extra1 = *extra2 = -7.0;
    // Replaces the string as an in/out BSTR allows: the callee frees the old one, and the new one
    // belongs to the caller, whose Bstr frees it through the same address.
    SysFreeString(*text1);
    *text1 = SysAllocString(L"changed");
    return hr;
  }
  HRESULT overlapLengthDialog(double value, int* number, double* result) override
  {
    return dialog(19, value, number, result);
  }
  HRESULT anchorageLengthDialog(double value, int* number, double* result) override
  {
    return dialog(20, value, number, result);
  }
  HRESULT lengthDialog(double value, int* number, double* result) override { return dialog(21, value, number, result); }
  HRESULT getPersistentData(int key, VARIANT* value) override
  {
    m_script.numberIn = key;
    return texts(22, value);
  }
  HRESULT setPersistentData(int* key, VARIANT value) override
  {
    m_script.receivedType = value.vt;
    // Copied during the call, since the library clears the array when it returns.
    m_script.receivedTexts = arrayTexts(value);
    m_script.numberIn = *key;
    return number(23, key);
  }
  HRESULT allocateStaticKey(int* key) override { return number(24, key); }

private:
  HRESULT number(int position, int* out)
  {
    m_script.position = position;
    // With writeNumber off the output keeps the caller's starting value: 0 for stliTabId, -1 for
    // allocateStaticKey, the passed key for setPersistentData.
    if (m_script.writeNumber) *out = m_script.number;
    return m_script.answer;
  }
  HRESULT texts(int position, VARIANT* value)
  {
    m_script.position = position;
    return answerTexts(m_script, value);
  }
  HRESULT length(int position, short flag, BSTR text1, BSTR text2, std::vector<double> values, double* result)
  {
    m_script.position = position;
    m_script.flag = flag;
    m_script.text1 = text1 ? text1 : L"";
    m_script.text2 = text2 ? text2 : L"";
    m_script.values = std::move(values);
    *result = m_script.length;
    return m_script.answer;
  }
  // Writes number and result even when the scripted answer is a failure, so a test can check that
  // the library then leaves its caller's number alone.
  HRESULT dialog(int position, double value, int* number, double* result)
  {
    m_script.position = position;
    m_script.values = {value};
    m_script.numberIn = *number;
    *number = m_script.number;
    *result = m_script.length;
    return m_script.answer;
  }

  ComponentScript& m_script;
  const int m_number;
  ULONG m_refs = 1;
};

class FakeFactory final : public IClassFactory {
public:
  explicit FakeFactory(ComponentScript& script) : m_script(script) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  // Lives as long as the process.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
  {
    if (outer) return E_INVALIDARG;
    auto* component = new FakeComponent(m_script);
    const HRESULT hr = component->QueryInterface(riid, ppv);
    // Drops the creator's reference, with which m_refs starts at 1. After a successful query the
    // caller's one remains; after a refused one the count reaches 0 and the component deletes
    // itself.
    component->Release();
    return hr;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

private:
  ComponentScript& m_script;
};

// Opens the key, or creates it along with the path leading to it, so marks can be written in any
// order. The caller closes the handle.
HKEY createKey(const std::wstring& path)
{
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  return key;
}

void setMarkValue(const wchar_t* clsid, const wchar_t* name, DWORD type, const BYTE* data, DWORD bytes)
{
  HKEY key = createKey(std::wstring(L"CLSID\\") + clsid + L"\\KRV_REINF_STANDARD");
  EXPECT_EQ(RegSetValueExW(key, name, 0, type, data, bytes), ERROR_SUCCESS);
  RegCloseKey(key);
}

// The byte count includes the terminating null: a text of three characters is stored as four. A
// null name addresses the key's default value, which is where markStandard puts the standard's
// name.
void setText(const wchar_t* clsid, const wchar_t* name, const wchar_t* text)
{
  setMarkValue(clsid, name, REG_SZ, reinterpret_cast<const BYTE*>(text),
               static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t)));
}

}  // namespace

// The script is returned by reference and read at each call, so a test can change the answers
// after registering the class.
ComponentScript& serve(const wchar_t* clsidText)
{
  CLSID clsid = GUID_NULL;
  EXPECT_EQ(CLSIDFromString(clsidText, &clsid), S_OK);
  auto* script = new ComponentScript();  // referenced by the factory to the end
  EXPECT_EQ(plat::registerClassFactory(clsid, new FakeFactory(*script)), S_OK);
  return *script;
}

void markStandard(const wchar_t* clsid, const wchar_t* standard) { setText(clsid, nullptr, standard); }

void setVersion(const wchar_t* clsid, DWORD version)
{
  setMarkValue(clsid, L"Version", REG_DWORD, reinterpret_cast<const BYTE*>(&version), sizeof version);
}

// Stores the version as text. The library accepts only a REG_DWORD, so it falls back to 2 for the
// standard SIA and to 0 for others.
void setStringVersion(const wchar_t* clsid, const wchar_t* version) { setText(clsid, L"Version", version); }

// A class without the marker key, which the search has to pass over.
void addPlainClass(const wchar_t* clsid) { RegCloseKey(createKey(std::wstring(L"CLSID\\") + clsid)); }

DWORD registrationCount(const wchar_t* fileName)
{
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"ReinfStandardTest", 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD count = 0;
  DWORD bytes = sizeof count;
  RegQueryValueExW(key, fileName, nullptr, nullptr, reinterpret_cast<LPBYTE>(&count), &bytes);
  RegCloseKey(key);
  return count;
}

std::vector<std::wstring> messageBoxes()
{
  std::vector<std::wstring> texts;
  for (const plat::Message& message : plat::messageSink().messages())
    if (message.kind == plat::MessageKind::MessageBox) texts.push_back(message.text);
  return texts;
}

std::vector<std::wstring> plain(const std::vector<CString>& texts)
{
  std::vector<std::wstring> result;
  for (const CString& text : texts) result.emplace_back(text.GetString());
  return result;
}

// The stale entry shows whether availableStandards clears the list it is given. The first call in
// a process also runs the discovery, so registry marks have to be set before it.
std::vector<std::wstring> standards(int minimumVersion)
{
  std::vector<CString> names{L"left over"};
  KRV_CReinforcementStandards::instance().availableStandards(names, minimumVersion);
  return plain(names);
}

// The library searches the registry once per process, when instance is first called, and keeps its
// tables until the end. A forked child therefore gives the body an undisturbed start, provided the
// parent has not called instance itself.
void inFreshProcess(const std::function<void()>& body)
{
  // Otherwise output still buffered here would be copied into the child and printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    unsetenv("KRV_REGISTRY_FILE");
    body();
    std::fflush(nullptr);
    // Failures recorded in the child are unknown to the parent's test run, so they travel as exit
    // status 1. std::exit also runs the static destructors, among them the one that releases the
    // cached dialog interfaces.
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child ended by a signal fails here as well, since WIFEXITED is then false.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the test's child process failed, status " << status;
}

}  // namespace reinfstd_test
