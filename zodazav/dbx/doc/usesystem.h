#pragma once
// krv::UseSystem: the short-lived handle through which drawing code finds
// the structural system of an entity: by its project-database link, or else
// by the database name its layer carries.
#include "zodazav_export.h"

#include "doc.h"

#include "acadstrc.h"

class AcDbEntity;

namespace krv {

// A layer name as the host hands it out, freed with the host's buffer call.
class ZODAZAV_EXPORT KRV_CSaveLayer {
public:
  KRV_CSaveLayer() = default;
  explicit KRV_CSaveLayer(ACHAR* name) : m_name(name) {}
  ~KRV_CSaveLayer();
  KRV_CSaveLayer(const KRV_CSaveLayer&) = delete;
  KRV_CSaveLayer& operator=(const KRV_CSaveLayer&) = delete;
  const ACHAR* c_str() const { return m_name ? m_name : L""; }
  void reset(ACHAR* name);

private:
  ACHAR* m_name = nullptr;
};

class ZODAZAV_EXPORT UseSystem {
public:
  explicit UseSystem(const AcDbEntity* ent);
  ~UseSystem();
  UseSystem(const UseSystem&) = delete;
  UseSystem& operator=(const UseSystem&) = delete;

  explicit operator bool() const { return m_system != nullptr; }
  bool empty() const { return m_system == nullptr; }
  System* operator->() const { return m_system; }
  System& operator*() const;
  // Throws krv::Exception when no system was found.
  System& get() const;
  const KRV_CSaveLayer& layer() const { return m_layer; }

private:
  KRV_CSaveLayer m_layer;
  System* m_system = nullptr;
};

}  // namespace krv
