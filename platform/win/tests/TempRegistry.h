#pragma once
// Points the registry at a file in a fresh temporary folder for the life of
// the object, and removes the folder afterwards.
#include <boost/filesystem.hpp>

#include <cstdlib>
#include <string>

class TempRegistry {
public:
  TempRegistry()
  {
    char pattern[] = "/tmp/krv-registry-XXXXXX";
    m_folder = ::mkdtemp(pattern);
    m_file = m_folder + "/registry.txt";
    ::setenv("KRV_REGISTRY_FILE", m_file.c_str(), 1);
  }
  ~TempRegistry()
  {
    ::unsetenv("KRV_REGISTRY_FILE");
    boost::system::error_code ec;
    boost::filesystem::remove_all(m_folder, ec);
  }
  TempRegistry(const TempRegistry&) = delete;
  TempRegistry& operator=(const TempRegistry&) = delete;

  const std::string& folder() const { return m_folder; }
  const std::string& file() const { return m_file; }

private:
  std::string m_folder;
  std::string m_file;
};
