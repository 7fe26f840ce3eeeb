#pragma once
// krv::elem::Plugin_ConnectedElements: the set of drawing objects connected
// to an element (its loads, the elements a link points to), filed with the
// element; erasing the element can erase them, transforming it can make
// them redraw.
#include "base.h"
#include "zodazav_export.h"

#include "acadstrc.h"

#include <set>
#include <string>

namespace krv {
namespace elem {

class ZODAZAV_EXPORT Plugin_ConnectedElements : public ElementBase::IPlugin {
public:
  // Ids filed as hard (owning) or soft (non-owning) pointers.
  enum Ownership : int { kOwning = 0, kNonOwning = 1 };
  enum Behaviour : unsigned int { kEraseConnectedOnErase = 1, kRefreshConnectedOnTransform = 2 };
  static constexpr unsigned int kVersion = 4;
  static constexpr unsigned int kMagic = 0xbd5ca77au;

  using Ids = std::set<AcDbObjectId>;

  explicit Plugin_ConnectedElements(Ownership ownership);
  ~Plugin_ConnectedElements() override;

  static boost::shared_ptr<ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  Ownership ownership() const;
  unsigned int behaviour() const { return m_behaviour; }
  void setBehaviour(unsigned int behaviour);
  AcDbObjectId add(const AcDbObjectId& id);
  void remove(const AcDbObjectId& id);
  void removeAll();
  bool contains(const AcDbObjectId& id) const;
  // The id when it is connected, else the null id.
  AcDbObjectId getReference(const AcDbObjectId& id) const;
  Ids::const_iterator begin() const;
  Ids::const_iterator end() const;
  unsigned long long size() const;
  // Refreshes the owner's loads among the connected objects and marks every
  // connected entity as graphically modified.
  void recordGraphicsModifiedForAll();
  // The list older element records kept themselves: a count and hard ids.
  Acad::ErrorStatus _read(AcDbDwgFiler* filer);

  static void triggerOwnerChanged(ElementBase& element, unsigned int value);

protected:
  virtual void onConnectedElementAdded(const AcDbObjectId&) {}
  virtual void onConnectedElementRemoved(const AcDbObjectId&) {}
  virtual void onOwnerChanged(ElementBase&, unsigned int) {}
  // Into the set as it is, without the add hooks.
  void insertConnected(const AcDbObjectId& id) { m_connected.insert(id); }
  // The class every connected object is of (an element: an entity). While
  // a file is read, an id of the set naming no live object of it leaves the
  // set once the drawing is read.
  virtual const AcRxClass* connectedClass() const;
  // The set read from a file taken as links of the owner to that class
  // (the readers of the set call it).
  void takeConnected();

  void onPreTransform(AcGeMatrix3d& xform) override;
  void onErase(bool erasing) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;

private:
  void assertWriteEnabledForAll();

  Ownership m_ownership;
  unsigned int m_behaviour = 0;
  Ids m_connected;
};

ZODAZAV_EXPORT void registerPluginConnectedElements();

}  // namespace elem
}  // namespace krv
