#pragma once
// The objects a view's look-ups open for reading while the view is drawn:
// its style, barmark and parent views are asked for many times in one draw,
// and opening each through a transaction manager costs more than the rest
// of the look-up; so do the classes its kind tests find by name. A draw
// keeps each one it opened until the draw ends; the next draw opens them
// again, so a link or an object changed between two draws is read anew.
// The same holds for the linetypes its styles name and the block of the
// drawing's active layout. The draws of one save's graphics share the
// objects they opened, the linetypes they found and that block: no object
// of the drawing is replaced, nor a table changed, nor a layout switched,
// while a save makes them.
#include "tekoralb_export.h"

#include "db/dbid.h"

#include <boost/container/small_vector.hpp>
#include <boost/container/static_vector.hpp>

#include <cstdint>
#include <cwchar>

class AcDbDatabase;
class AcDbObject;
class AcRxClass;

namespace krv {
namespace reinf {

class TEKORALB_EXPORT DrawnLinks {
public:
  // Begins keeping for the draw until this goes; a draw inside another
  // shares the outer one's, which ends with the outer draw.
  DrawnLinks();
  ~DrawnLinks();
  DrawnLinks(const DrawnLinks&) = delete;
  DrawnLinks& operator=(const DrawnLinks&) = delete;

  // The object of id as `open` answers it for reading (null when it cannot
  // be opened): outside a draw always from `open`, inside one from `open`
  // the first time and kept from then on.
  template <class Open>
  static AcDbObject* object(const AcDbObjectId& id, bool openErased, Open open)
  {
    DrawnLinks* kept = s_current;
    if (!kept || id.isNull()) return open();
    if (AcDbObject* found = kept->find(id, openErased)) return found;
    AcDbObject* obj = open();
    if (obj) kept->keep(id, openErased, obj);
    return obj;
  }

  // Whether a draw keeps its objects now.
  static bool active() { return s_current != nullptr; }

  // The number of the draw going on, one for each outermost draw; 0 outside
  // any.
  static unsigned long serial() { return s_current ? s_current->m_serial : 0; }

  // The class of that name as `find` answers it (null for none): inside a
  // draw asked once, as the classes do not change while it draws. The name
  // is kept: a literal.
  template <class Find>
  static const AcRxClass* namedClass(const wchar_t* name, Find find)
  {
    DrawnLinks* kept = s_current;
    if (!kept) return find();
    for (const NamedClass& entry : kept->m_classes)
      if (std::wcscmp(entry.name, name) == 0) return entry.cls;
    const AcRxClass* cls = find();
    if (kept->m_classes.size() < kept->m_classes.capacity()) kept->m_classes.push_back(NamedClass{name, cls});
    return cls;
  }

  // Whether an object of class `cls` is a kind of the class named `name`
  // as `answer` says: inside a draw asked once per class and name, as the
  // classes do not change while it draws. The name is kept: a literal
  // (another pointer to the same name is asked for on its own).
  template <class Answer>
  static bool kindOfNamed(const AcRxClass* cls, const wchar_t* name, Answer answer)
  {
    DrawnLinks* kept = s_current;
    if (!kept) return answer();
    for (const KindOfNamed& entry : kept->m_kinds)
      if (entry.cls == cls && entry.name == name) return entry.answer;
    const bool is = answer();
    if (kept->m_kinds.size() < kept->m_kinds.capacity()) kept->m_kinds.push_back(KindOfNamed{cls, name, is});
    return is;
  }

  // The linetype `find` answers for a linetype name of the styles, with the
  // layer for "_bylayer" (null for other names): inside a draw asked once
  // per name and layer, as the tables do not change while it draws. Names
  // longer than a kept name can be are asked for each time.
  template <class Find>
  static AcDbObjectId linetype(const wchar_t* name, const AcDbObjectId& layer, Find find)
  {
    DrawnLinks* kept = s_current;
    const std::size_t length = name ? std::wcslen(name) : kLinetypeNameRoom;
    if (!kept || length >= kLinetypeNameRoom) return find();
    LinetypeList& linetypes = kept->linetypes();
    for (const KeptLinetype& entry : linetypes)
      if (entry.layer == layer && std::wcscmp(entry.name, name) == 0) return entry.linetype;
    const AcDbObjectId found = find();
    if (linetypes.size() < linetypes.capacity()) {
      KeptLinetype entry{};
      std::wmemcpy(entry.name, name, length + 1);
      entry.layer = layer;
      entry.linetype = found;
      linetypes.push_back(entry);
    }
    return found;
  }

  // The block of db's active layout as `find` answers it: inside a draw
  // asked once per drawing, in a save's graphics once for all its draws, as
  // neither switches a layout.
  template <class Find>
  static AcDbObjectId activeSpace(const AcDbDatabase* db, Find find)
  {
    DrawnLinks* kept = s_current;
    if (!kept) return find();
    SpaceList& spaces = kept->spaces();
    for (const KeptSpace& entry : spaces)
      if (entry.db == db) return entry.space;
    const AcDbObjectId found = find();
    if (spaces.size() < spaces.capacity()) spaces.push_back(KeptSpace{db, found});
    return found;
  }

private:
  static constexpr std::size_t kLinetypeNameRoom = 40;

  struct KeptSpace {
    const AcDbDatabase* db;
    AcDbObjectId space;
  };
  using SpaceList = boost::container::static_vector<KeptSpace, 2>;
  SpaceList& spaces() { return m_save != 0 ? s_saveSpaces : m_spaces; }

  struct KeptLinetype {
    wchar_t name[kLinetypeNameRoom];
    AcDbObjectId layer;
    AcDbObjectId linetype;
  };
  using LinetypeList = boost::container::static_vector<KeptLinetype, 16>;

  // The linetypes kept: the save's while its graphics are drawn (the
  // tables do not change meanwhile), else this draw's.
  LinetypeList& linetypes() { return m_save != 0 ? s_saveLinetypes : m_linetypes; }

  struct Entry {
    AcDbObjectId id;
    bool openErased;
    AcDbObject* object;
  };

  AcDbObject* find(const AcDbObjectId& id, bool openErased) const;
  void keep(const AcDbObjectId& id, bool openErased, AcDbObject* obj);

  struct NamedClass {
    const wchar_t* name;
    const AcRxClass* cls;
  };

  struct KindOfNamed {
    const AcRxClass* cls;
    const wchar_t* name;
    bool answer;
  };

  static DrawnLinks* s_current;
  static unsigned long s_draws;
  static LinetypeList s_saveLinetypes;
  static SpaceList s_saveSpaces;
  bool m_outermost;
  unsigned long m_serial = 0;
  std::uint64_t m_save = 0;  // the save whose graphics are drawn (0: none)
  boost::container::small_vector<Entry, 8> m_entries;
  boost::container::static_vector<NamedClass, 8> m_classes;
  boost::container::static_vector<KindOfNamed, 16> m_kinds;
  LinetypeList m_linetypes;
  SpaceList m_spaces;
};

}  // namespace reinf
}  // namespace krv
