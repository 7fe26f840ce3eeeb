#pragma once
#include "acadstrc.h"
#include "db/dbid.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbObject;
class AcRxClass;

// Links of the database's own records to a record of a given class: the
// layer, linetype and material of an entity or a layer, a text's or a
// dimension style's text style, a block reference's block, and the links
// of the records kept as proxies whose groups the platform knows (a
// multileader style's text style, a dictionary-with-default's default).
// Every reader of such a field takes its id here, so that a file cannot
// give one another kind.
namespace plat {

enum class LinkKind : std::uint8_t {
  Layer,          // layer "0"
  Linetype,       // ByLayer
  LayerLinetype,  // Continuous
  Material,       // ByLayer
  LayerMaterial,  // Global
  TextStyle,      // "Standard"
  DimStyle,       // "Standard"
  Block,          // none
  // The default of a dictionary with a default: one of its own entries;
  // none.
  DictionaryDefault,
  // An object's extension dictionary: a live dictionary the object owns;
  // none.
  ExtensionDictionary,
  // An object of the class the read names (a module's link): none.
  Object,
};
constexpr std::size_t kLinkKinds = static_cast<std::size_t>(LinkKind::Object) + 1;

// What a field of the kind is called in a message ("layer", "text style").
const wchar_t* linkName(LinkKind kind);

// The id a record of holder names for a field of the kind, kept in field
// (a member of holder): while a file is read into holder's database, one
// that names no live object of the class the kind takes (another class, an
// object the drawing lacks, an erased one) becomes the kind's default once
// every object is read (mendReadLinks). A null id stays null; outside a
// file's reading the id is kept as it is.
void takeLink(AcDbObject* holder, AcDbObjectId& field, LinkKind kind);
// Reads a hard pointer into field and takes it as takeLink does.
Acad::ErrorStatus readLink(AcDbDwgFiler* filer, AcDbObject* holder, AcDbObjectId& field, LinkKind kind);
// The same for a link of an entity a record keeps as its own (an outline, a
// border, a hole: in no drawing), read from a file into `reading`: field is
// a member of `embedded`, and the record read last is the holder its line
// names. The link is looked at once every object is read, while `embedded`
// lives (an entity that goes before takes its links with it). Read outside
// a file's reading, a link naming an object that is no live record of the
// kind gets the kind's default at once (one naming no object is kept).
void takeEmbeddedLink(AcDbObject* embedded, AcDbDatabase* reading, AcDbObjectId& field, LinkKind kind);

// A link to an object of class cls (or of a class derived from it): while a
// file is read, one that names no live object of the class becomes null once
// every object is read, told as the links of a kind are. A link of a module's
// record is taken so in both formats: its binary read by readLink, its DXF
// group by takeLink once the group is read.
void takeLink(AcDbObject* holder, AcDbObjectId& field, const AcRxClass* cls);
// The same for a field that names an object of either of two classes.
void takeLink(AcDbObject* holder, AcDbObjectId& field, const AcRxClass* cls, const AcRxClass* orCls);
// Each link of a set of links to objects of class cls, taken as one link is:
// one that names no live object of the class is dropped from the set once
// every object is read, told as a link mended is. The set must stay where
// it is until then (a member of holder).
void takeLinks(AcDbObject* holder, std::set<AcDbObjectId>& links, const AcRxClass* cls);
// What the reader of a list of links does with a null id it reads: keeps
// it in its place, or leaves it out of the list.
enum class NullLinks : std::uint8_t { Kept, LeftOut };
// Each link of a list of links, taken as one link is: one that names no
// live object of the class is made null in the list once every object is
// read, told as a link mended is; where the list's reader leaves out a null
// id, the mended link leaves the list too (every null entry then), so that
// the list read is the one its saves reopen to. The list is held by itself,
// not by its items, so that it may grow while the file is read (a later
// record appending to it) without a link left pointing into its old
// storage.
void takeLinks(AcDbObject* holder, AcDbObjectIdArray& links, const AcRxClass* cls,
               NullLinks nulls = NullLinks::Kept);
// The same for a list of soft pointers, and for a vector of ids.
void takeLinks(AcDbObject* holder, AcArray<AcDbSoftPointerId>& links, const AcRxClass* cls,
               NullLinks nulls = NullLinks::Kept);
void takeLinks(AcDbObject* holder, std::vector<AcDbObjectId>& links, const AcRxClass* cls,
               NullLinks nulls = NullLinks::Kept);
// Reads the id of the field's strength (the type of field) and takes it.
Acad::ErrorStatus readLink(AcDbDwgFiler* filer, AcDbObject* holder, AcDbHardPointerId& field, const AcRxClass* cls);
Acad::ErrorStatus readLink(AcDbDwgFiler* filer, AcDbObject* holder, AcDbSoftPointerId& field, const AcRxClass* cls);
Acad::ErrorStatus readLink(AcDbDwgFiler* filer, AcDbObject* holder, AcDbHardOwnershipId& field,
                           const AcRxClass* cls);
Acad::ErrorStatus readLink(AcDbDwgFiler* filer, AcDbObject* holder, AcDbSoftOwnershipId& field,
                           const AcRxClass* cls);
// Whether id names a live object of class cls (a proxy of such a class too).
bool linkFits(AcDbObjectId id, const AcRxClass* cls);

// The links among the DXF groups of a record kept as a proxy, by its DXF
// name: a multileader style's text style (MLEADERSTYLE, 342) and a
// dictionary-with-default's default (ACDBDICTIONARYWDFLT, 340, one of the
// ids its 350 and 360 groups list). Each is taken as takeLink takes a
// field; the other groups are left as they are.
void takeProxyLinks(AcDbObject* proxy);
// Once a record kept as a proxy has lost its entries naming member: a link
// among its groups that takes one of its entries (a dictionary-with-
// default's default) and named member names none, so that the record as
// read is the one its saves reopen to.
void dropProxyLinksTo(AcDbObject* proxy, AcDbObjectId member);
// Every id a record kept as a proxy holds (its binary items and its DXF
// groups): one that names no live object once every object is read, an
// erased one or a handle the file lacks, names none, told as a link
// mended is, so that no object made later takes it and both formats read
// the record alike (DXF holds no erased object).
void takeKeptRecordLinks(AcDbObject* proxy);
// The links taken among the groups and items a proxy kept, forgotten: the
// record is kept anew, and its groups are other groups now.
void forgetKeptRecordLinks(AcDbObject* proxy);

// Whether id names a live object of the class the kind takes (a proxy of
// such a class too). A dictionary's default fits no id here: it is one of
// the entries of the record that names it.
bool linkFits(AcDbObjectId id, LinkKind kind);

// An object's extension dictionary is a link of its own kind: a live
// dictionary (or a proxy of one) that is the object's own, its owner the
// object. The readers of every record's common part note each record of a
// file that names one (takeExtensionDictionary); once the file is read,
// mendExtensionDictionaries clears the links that name anything else. An
// entity a record keeps as its own (in no drawing, read into `reading`)
// holds none: its link is cleared at once, told with the record read.
void takeExtensionDictionary(AcDbObject* holder, AcDbDatabase* reading);

// Whether the extension dictionary link of holder is of its kind, where the
// owners read are settled (ownersSettled) or not yet: till then only a link
// naming no live dictionary, or holder itself, is none, so that what it
// named as its own is left to the rule for an object without a holder. An
// erased object's link is left as it is.
bool extensionDictionaryFits(const AcDbObject* holder, bool ownersSettled);

// What a file holds as object's extension dictionary: its link, but none
// for a link to an object the drawing lacks, and none for a link to an
// erased one where the object is live (a file holds an erased object only
// with what erased it).
AcDbObjectId filedExtensionDictionary(const AcDbObject* object);

// The extension dictionary holder's record names, whatever it is; null for
// none or no object.
AcDbObjectId extensionDictionaryLink(AcDbObjectId holder);

// One link mended: the record, the kind and what it named.
struct MendedLink {
  AcDbObjectId holder;
  LinkKind kind = LinkKind::Layer;
  AcDbObjectId named;
  const AcRxClass* cls = nullptr;    // the class a link of kind Object takes
  const AcRxClass* orCls = nullptr;  // the other class it may take, if any
};
// Once every object of a file is read into db: each link taken while
// reading that names no live object of its kind's class gets the kind's
// default. Answers what was mended, in the order the links were read.
std::vector<MendedLink> mendReadLinks(AcDbDatabase* db);
// Once every object of a file is read into db: the extension dictionary
// links noted while reading that do not fit (extensionDictionaryFits) are
// cleared. Answers those cleared, by the handle of their records; the
// records stay noted till the call whose owners are settled.
std::vector<MendedLink> mendExtensionDictionaries(AcDbDatabase* db, bool ownersSettled);

}  // namespace plat
