#pragma once
// A list of typed settings, each binding a member of another object to a
// section and key of the carpet settings and a default. The list reads the
// values through the bridge, into the members or into values of its own,
// shows each setting as a row beside the member's value and applies the
// chosen ones.
#include "ombrix_export.h"

#include "win/cstring.h"

#include <vector>

class KRV_COMBRIX_ARX_Interface;

class OMBRIX_EXPORT KRV_COMBRIX_IniSettings {
public:
  // One display row: the setting's name, the member's value and the value
  // read, as texts, and whether the two texts are the same.
  struct Data {
    CString name;
    CString currentValue;
    CString iniValue;
    bool equal = false;
  };

  class OMBRIX_EXPORT Setting {
  public:
    Setting(const CString& section, const CString& key) : m_section(section), m_key(key) {}
    // Into the member with direct, else into the setting's own value.
    virtual void readFromIni(KRV_COMBRIX_ARX_Interface* bridge, bool direct) = 0;
    virtual void formatForDisplay(std::vector<Data>& rows) = 0;
    // The value read into the member.
    virtual void apply() = 0;
    // The list frees its settings through this base.
    virtual ~Setting() = default;

  protected:
    // "[section] key"
    CString settingName() const;
    // A row of the two texts.
    void addRow(std::vector<Data>& rows, const CString& current, const CString& ini) const;

    CString m_section;
    CString m_key;
  };

  class OMBRIX_EXPORT BoolSetting : public Setting {
  public:
    BoolSetting(const CString& section, const CString& key, bool* target, bool defaultValue)
        : Setting(section, key), m_target(target), m_default(defaultValue)
    {
    }
    void readFromIni(KRV_COMBRIX_ARX_Interface* bridge, bool direct) override;
    void formatForDisplay(std::vector<Data>& rows) override;
    void apply() override { *m_target = m_value; }

  private:
    bool* m_target;
    bool m_default;
    bool m_value = false;
  };

  class OMBRIX_EXPORT IntegerSetting : public Setting {
  public:
    IntegerSetting(const CString& section, const CString& key, int* target, int defaultValue)
        : Setting(section, key), m_target(target), m_default(defaultValue)
    {
    }
    void readFromIni(KRV_COMBRIX_ARX_Interface* bridge, bool direct) override;
    void formatForDisplay(std::vector<Data>& rows) override;
    void apply() override { *m_target = m_value; }

  private:
    int* m_target;
    int m_default;
    int m_value = 0;
  };

  class OMBRIX_EXPORT DoubleSetting : public Setting {
  public:
    DoubleSetting(const CString& section, const CString& key, double* target, double defaultValue)
        : Setting(section, key), m_target(target), m_default(defaultValue)
    {
    }
    void readFromIni(KRV_COMBRIX_ARX_Interface* bridge, bool direct) override;
    void formatForDisplay(std::vector<Data>& rows) override;
    void apply() override { *m_target = m_value; }

  private:
    double* m_target;
    double m_default;
    double m_value = 0.0;
  };

  class OMBRIX_EXPORT StringSetting : public Setting {
  public:
    StringSetting(const CString& section, const CString& key, CString* target, const CString& defaultValue,
                  bool flag)
        : Setting(section, key), m_target(target), m_default(defaultValue), m_flag(flag)
    {
    }
    void readFromIni(KRV_COMBRIX_ARX_Interface* bridge, bool direct) override;
    void formatForDisplay(std::vector<Data>& rows) override;
    void apply() override { *m_target = m_value; }
    bool flag() const { return m_flag; }

  private:
    CString* m_target;
    CString m_default;
    CString m_value;
    bool m_flag;
  };

  KRV_COMBRIX_IniSettings() = default;
  KRV_COMBRIX_IniSettings(const KRV_COMBRIX_IniSettings&) = delete;
  KRV_COMBRIX_IniSettings& operator=(const KRV_COMBRIX_IniSettings&) = delete;
  ~KRV_COMBRIX_IniSettings();

  void add(const CString& section, const CString& key, int& target, int defaultValue);
  void add(const CString& section, const CString& key, double& target, double defaultValue);
  void add(const CString& section, const CString& key, CString& target, const CString& defaultValue, bool flag);
  void add(const CString& section, const CString& key, bool& target, bool defaultValue);

  // Every setting in list order; the bridge may be null (every default).
  void readFromIni(KRV_COMBRIX_ARX_Interface* bridge, bool direct);
  // One row per setting, in list order.
  std::vector<Data> formatForDisplay();
  // Applies setting i where selected[i]; one flag per setting.
  void applySettings(const std::vector<bool>& selected);

private:
  std::vector<Setting*> m_settings;
};
