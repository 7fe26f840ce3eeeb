// The typed ini settings: reading through the bridge, display rows and
// applying the values read.
#include "KRV_COMBRIX_IniSettings.h"

#include "KRV_COMBRIX_Properties.h"

namespace {

CString yesNo(bool value) { return value ? L"Ja" : L"Nein"; }

CString integerText(int value)
{
  CString text;
  text.Format(L"%d", value);
  return text;
}

CString doubleText(double value)
{
  CString text;
  text.Format(L"%.3f", value);
  return text;
}

}  // namespace

CString KRV_COMBRIX_IniSettings::Setting::settingName() const { return L"[" + m_section + L"] " + m_key; }

void KRV_COMBRIX_IniSettings::Setting::addRow(std::vector<Data>& rows, const CString& current,
                                              const CString& ini) const
{
  Data row;
  row.name = settingName();
  row.currentValue = current;
  row.iniValue = ini;
  row.equal = current == ini;
  rows.push_back(row);
}

void KRV_COMBRIX_IniSettings::BoolSetting::readFromIni(KRV_COMBRIX_ARX_Interface* bridge, bool direct)
{
  const bool value = KRV_COMBRIX_Properties::getProfile(m_section, m_key, m_default ? 1 : 0, bridge) == 1;
  (direct ? *m_target : m_value) = value;
}

void KRV_COMBRIX_IniSettings::BoolSetting::formatForDisplay(std::vector<Data>& rows)
{
  addRow(rows, yesNo(*m_target), yesNo(m_value));
}

void KRV_COMBRIX_IniSettings::IntegerSetting::readFromIni(KRV_COMBRIX_ARX_Interface* bridge, bool direct)
{
  (direct ? *m_target : m_value) = KRV_COMBRIX_Properties::getProfile(m_section, m_key, m_default, bridge);
}

void KRV_COMBRIX_IniSettings::IntegerSetting::formatForDisplay(std::vector<Data>& rows)
{
  addRow(rows, integerText(*m_target), integerText(m_value));
}

void KRV_COMBRIX_IniSettings::DoubleSetting::readFromIni(KRV_COMBRIX_ARX_Interface* bridge, bool direct)
{
  (direct ? *m_target : m_value) = KRV_COMBRIX_Properties::getProfile(m_section, m_key, m_default, bridge);
}

void KRV_COMBRIX_IniSettings::DoubleSetting::formatForDisplay(std::vector<Data>& rows)
{
  addRow(rows, doubleText(*m_target), doubleText(m_value));
}

void KRV_COMBRIX_IniSettings::StringSetting::readFromIni(KRV_COMBRIX_ARX_Interface* bridge, bool direct)
{
  CString value = KRV_COMBRIX_Properties::getProfile(m_section, m_key, m_default, bridge);
  value.Trim(L' ');
  (direct ? *m_target : m_value) = value;
}

void KRV_COMBRIX_IniSettings::StringSetting::formatForDisplay(std::vector<Data>& rows)
{
  addRow(rows, *m_target, m_value);
}

KRV_COMBRIX_IniSettings::~KRV_COMBRIX_IniSettings()
{
  for (Setting* setting : m_settings) delete setting;
}

void KRV_COMBRIX_IniSettings::add(const CString& section, const CString& key, int& target, int defaultValue)
{
  m_settings.push_back(new IntegerSetting(section, key, &target, defaultValue));
}

void KRV_COMBRIX_IniSettings::add(const CString& section, const CString& key, double& target, double defaultValue)
{
  m_settings.push_back(new DoubleSetting(section, key, &target, defaultValue));
}

void KRV_COMBRIX_IniSettings::add(const CString& section, const CString& key, CString& target,
                                  const CString& defaultValue, bool flag)
{
  m_settings.push_back(new StringSetting(section, key, &target, defaultValue, flag));
}

void KRV_COMBRIX_IniSettings::add(const CString& section, const CString& key, bool& target, bool defaultValue)
{
  m_settings.push_back(new BoolSetting(section, key, &target, defaultValue));
}

void KRV_COMBRIX_IniSettings::readFromIni(KRV_COMBRIX_ARX_Interface* bridge, bool direct)
{
  for (Setting* setting : m_settings) setting->readFromIni(bridge, direct);
}

std::vector<KRV_COMBRIX_IniSettings::Data> KRV_COMBRIX_IniSettings::formatForDisplay()
{
  std::vector<Data> rows;
  for (Setting* setting : m_settings) setting->formatForDisplay(rows);
  return rows;
}

void KRV_COMBRIX_IniSettings::applySettings(const std::vector<bool>& selected)
{
  for (std::size_t i = 0; i < m_settings.size() && i < selected.size(); ++i)
    if (selected[i]) m_settings[i]->apply();
}
