// The network object: finding or creating it in a drawing, its DWG record,
// its reactor notifications and the repeated evaluation of its network.
#include "AssocTestSupport.h"
#include "KRV_AssocNetwork.h"
#include "dictionary.h"
#include "krv_assoc_builtin.h"
#include "krv_assoc_eval.h"
#include "krv_assoc_factory.h"
#include "nod.h"
#include "Exceptions.h"

#include "DrawingCopies.h"
#include "ap/messagesink.h"
#include "db/dbdict.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace krv::assoc;
using krv::assoc::arx::KRV_AssocNetwork;

namespace {

// Moves the point it writes a little every time it is evaluated, and tells
// the network at once (the host tells it when the step's transaction ends).
struct Nudge : Action {
  // Needs the drawing's kind of context, as the cast throws for another, and a first write
  // dependency that holds an object id. A point that cannot be opened ends the evaluation before
  // count goes up, so count holds completed moves only.
  void evaluateBody(EvalContext& ctx) override
  {
    auto& arxCtx = dynamic_cast<arx::ArxEvalContext&>(ctx);
    AcDbObject* obj = nullptr;
    const AcDbObjectId id = boost::any_cast<AcDbObjectId>(write_dependencies().front()->m_dependentOn);
    ASSERT_EQ(arxCtx.transactionManager->getObject(obj, id, AcDb::kForWrite, false, false), Acad::eOk);
    auto* point = AcDbPoint::cast(obj);
    point->setPosition(point->position() + AcGeVector3d(1, 0, 0));
    arx::getAssocNetwork(arxCtx.transactionManager, AcDb::kForWrite)->addModified(Node(id));
    ++count;
  }
  const std::string& isA() const override
  {
    static const std::string kind = "Nudge";
    return kind;
  }
  // Shared by all instances, so a test sets it to 0 before it counts.
  static int count;
};
int Nudge::count = 0;

// Throws what it is given when it is evaluated.
struct Thrower : Action {
  explicit Thrower(std::function<void()> body) : body(std::move(body)) {}
  void evaluateBody(EvalContext&) override { body(); }
  const std::string& isA() const override
  {
    static const std::string kind = "Thrower";
    return kind;
  }
  std::function<void()> body;
};

// Compares kind and target pair by pair, so the order counts too. The sizes are compared first
// because the loop tests only the end of a; j would otherwise run past a shorter b.
bool sameNodes(const DependencyList& a, const DependencyList& b)
{
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if ((*i)->isA() != (*j)->isA() || !node_equal((*i)->m_dependentOn, (*j)->m_dependentOn)) return false;
  return true;
}

}  // namespace

class AssocNetworkTest : public AssocDbTest {
protected:
  void SetUp() override
  {
    AssocDbTest::SetUp();
    plat::messageSink().clear();
    registerByHand<KRV_AssocNetwork>(L"KRV_AssocNetwork");
  }
  void TearDown() override
  {
    plat::messageSink().clear();
    AssocDbTest::TearDown();
  }

  // Without create nothing is made: a missing parent dictionary gives the null id at once, so a
  // test can ask whether the dictionary is there without causing it.
  AcDbObjectId assocGraphs(bool create)
  {
    const AcDbObjectId data = create ? krv::dictionary::getOrCreateMarvexonDATA(db) : krv::dictionary::getMarvexonDATA(db);
    return data.isNull() ? data : krv::acad::get_subDict_id(data, L"AssocGraphs", create, db);
  }
  // Makes the network a persistent reactor of the object, so that the host tells it of later
  // changes. The object has to be open for write for that and must be closed again before others
  // open it.
  void watch(AcDbObjectId object, AcDbObjectId net)
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, object, AcDb::kForWrite), Acad::eOk);
    obj->addPersistentReactor(net);
    obj->close();
  }
};

TEST_F(AssocNetworkTest, FoundForReadOnlyWhereItExistsCreatedForWrite)
{
  {
    KRV_VUVTransactionManager tm(db, false);
    // Asking for read in a new drawing gives null and the null id, and leaves no dictionary
    // behind, as the check after this block shows.
    EXPECT_EQ(arx::getAssocNetwork(tm, AcDb::kForRead), nullptr);
    EXPECT_EQ(arx::getMgrAndId(tm, AcDb::kForRead).second, AcDbObjectId::kNull);
  }
  EXPECT_TRUE(assocGraphs(false).isNull());
  AcDbObjectId id;
  {
    KRV_VUVTransactionManager tm(db, false);
    // Asking for write creates the network. Each request has a transaction manager in its own
    // block, so the next one finds what is really in the drawing.
    auto found = arx::getMgrAndId(tm, AcDb::kForWrite);
    ASSERT_NE(found.first, nullptr);
    id = found.second;
    EXPECT_TRUE(found.first->topLevelNetwork.empty());
  }
  AcDbObjectId entry;
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, assocGraphs(false), AcDb::kForRead), Acad::eOk);
  // The new network is filed in the AssocGraphs dictionary under "global", and that entry is the
  // id that was returned.
  EXPECT_EQ(AcDbDictionary::cast(obj)->getAt(L"global", entry), Acad::eOk);
  obj->close();
  EXPECT_EQ(entry, id);
  {
    KRV_VUVTransactionManager tm(db, false);
    KRV_AssocNetwork* net = arx::getAssocNetwork(tm, AcDb::kForRead);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->objectId(), id);
    // The manager is part of the network object: both ways lead to the same address, so a change
    // through one is seen through the other.
    EXPECT_EQ(arx::getMgr(tm, AcDb::kForRead), &net->mgr());
  }
  EXPECT_TRUE(asserts.raised().empty());

  // Creating needs write access, so this pair of arguments is reported by an assertion.
  arx::getAssocNetworkId(db, L"global", AcDb::kForRead, true);
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(messageOf(asserts.raised()[0]), L"createIfNotExists implies kForWrite");
}

TEST_F(AssocNetworkTest, RecordKeepsActionsDependenciesTreesTagsAndModifiedNodes)
{
  const AcDbObjectId a = addPoint(), b = addPoint(), c = addPoint();
  KRV_AssocNetwork written;
  // The two actions cover different parts of the record: this one has tags, a uid and a property
  // with a number, the other only the dirty flag. Their kinds come from the factory, which a
  // reading needs to make them again.
  auto erase = Action::factory().create("EraseDependentObject");
  erase->add_read_dependency(arx::DependsOnErasedObject::create(erase, Node(a)));
  erase->add_write_dependency(WriteDependency::create(erase, Node(b)));
  erase->tags() = {"one", "two"};
  erase->assign_uid();
  erase->properties().push_back(PropertyTree::value_type("p_start", PropertyTree(boost::any(0.25))));
  auto net = Action::factory().create("Network");
  net->add_read_dependency(arx::DependsOnModifedObject::create(net, Node(b)));
  net->add_write_dependency(WriteDependency::create(net, Node(c)));
  net->dirty(true);
  written.mgr().topLevelNetwork.add(erase);
  written.mgr().topLevelNetwork.add(net);
  // a and c are modified and b is not, so a reading that took its nodes from the dependencies
  // would be noticed.
  written.addModified(Node(a));
  written.addModified(Node(c));

  plat::MemoryDwgFiler filer;
  ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_AssocNetwork read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  // The reading must use up the whole record; an item left over would mean that writer and reader
  // disagree.
  EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));

  const auto& actions = read.mgr().topLevelNetwork.actions();
  ASSERT_EQ(actions.size(), 2u);
  auto i = actions.begin();
  for (const auto& original : written.mgr().topLevelNetwork.actions()) {
    const ActionPtr& copy = *i++;
    EXPECT_EQ(copy->isA(), original->isA());
    EXPECT_TRUE(sameNodes(copy->read_dependencies(), original->read_dependencies()));
    EXPECT_TRUE(sameNodes(copy->write_dependencies(), original->write_dependencies()));
    // The dependencies read must belong to the new action and not to the one that was written.
    EXPECT_EQ(copy->read_dependencies().front()->owner(), copy);
    EXPECT_EQ(copy->tags(), original->tags());
    EXPECT_EQ(copy->uid(), original->uid());
    EXPECT_EQ(copy->dirty(), original->dirty());
    EXPECT_EQ(copy->properties().size(), original->properties().size());
  }
  // The value comes back as a double, since any_cast throws for any other type.
  EXPECT_EQ(boost::any_cast<double>(actions.front()->properties().get_child("p_start").data()), 0.25);
  ASSERT_EQ(read.modifiedNodes().size(), 2u);
  EXPECT_EQ(read.modifiedNodes().count(Node(a)), 1u);
  EXPECT_EQ(read.modifiedNodes().count(Node(c)), 1u);
  EXPECT_TRUE(asserts.raised().empty());
}

// First takes an empty record apart item by item: version, the host's part, number of actions,
// number of modified nodes, end marker. Then it builds records of the same layout with one item
// wrong each.
TEST_F(AssocNetworkTest, EmptyRecordFieldsAndRefusedRecords)
{
  KRV_AssocNetwork empty;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(empty.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  // The counts start at 9, so a read that leaves them alone cannot pass for the expected 0.
  Adesk::UInt32 version = 0, modified = 9, magic = 0;
  Adesk::Int32 actions = 9;
  filer.readUInt32(&version);
  // This object only takes in the host's part, which brings the filer to the number of actions.
  KRV_AssocNetwork base;
  base.AcDbObject::dwgInFields(&filer);
  filer.readInt32(&actions);
  filer.readUInt32(&modified);
  filer.readUInt32(&magic);
  EXPECT_EQ(version, 1u);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(modified, 0u);
  EXPECT_EQ(magic, 0x4af8e321u);

  struct Case {
    const char* what;
    Adesk::UInt32 version;
    Adesk::Int32 actions;
    Adesk::UInt32 magic;
    bool shownFirst;
  };
  // All three are refused with eMakeMeProxy. The newer version is told by a message and raises no
  // assertion; the other two raise one assertion and show no message.
  const Case cases[] = {{"newer version", 2, 0, KRV_AssocNetwork::kMagic, true},
                        {"wrong end marker", 1, 0, 0x12345678, false},
                        {"negative action count", 1, -1, KRV_AssocNetwork::kMagic, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    asserts.raised().clear();
    plat::messageSink().clear();
    plat::MemoryDwgFiler bad;
    bad.writeUInt32(c.version);
    empty.AcDbObject::dwgOutFields(&bad);
    bad.writeInt32(c.actions);
    bad.writeUInt32(0);
    bad.writeUInt32(c.magic);
    bad.rewind();
    KRV_AssocNetwork read;
    EXPECT_EQ(read.dwgInFields(&bad), Acad::eMakeMeProxy);
    EXPECT_EQ(plat::messageSink().messages().empty(), !c.shownFirst);
    EXPECT_EQ(asserts.raised().size(), c.shownFirst ? 0u : 1u);
  }
}

// A count of actions, dependencies, tags or modified nodes that the rest
// of the record cannot hold is refused where it is read, reported once,
// before anything is made: a record of a few items claiming 800,000
// dependencies does not make them one by one.
TEST_F(AssocNetworkTest, CountsBeyondTheRecordAreRefusedAtTheCount)
{
  struct Case {
    const char* what;
    Adesk::Int32 actions, reads, tags;
    Adesk::UInt32 modified;
  };
  // The first row is a good record and proves the layout built below; each other row makes one
  // count too large, so the refusal can come only from that count.
  const Case cases[] = {{"as written", 1, 0, 0, 0},
                        {"actions", 800000, 0, 0, 0},
                        {"dependencies", 1, 800000, 0, 0},
                        {"tags", 1, 0, 3000000, 0},
                        {"modified nodes", 1, 0, 0, 3000000}};
  KRV_AssocNetwork empty;
  const std::string kind = "EraseDependentObject";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    asserts.raised().clear();
    plat::MemoryDwgFiler record;
    record.writeUInt32(1);
    empty.AcDbObject::dwgOutFields(&record);
    record.writeInt32(c.actions);
    // The kind is stored as its length followed by the bare bytes, not as a string item.
    record.writeUInt32(static_cast<Adesk::UInt32>(kind.size()));
    record.writeBytes(kind.data(), kind.size());
    record.writeInt32(c.reads);
    record.writeInt32(0);  // write dependencies
    record.writeInt32(1);  // the action's tree: version, end, magic
    record.writeInt8('E');
    record.writeInt32(static_cast<Adesk::Int32>(0xCAFEEFACu));
    record.writeInt32(c.tags);
    record.writeUInt32(c.modified);
    record.writeUInt32(KRV_AssocNetwork::kMagic);
    record.rewind();
    KRV_AssocNetwork read;
    // A count that is too large gives eDwgObjectImproperlyRead, unlike the negative one in the
    // test above, which gives eMakeMeProxy.
    const bool sound = c.actions == 1 && c.reads == 0 && c.tags == 0 && c.modified == 0;
    EXPECT_EQ(read.dwgInFields(&record), sound ? Acad::eOk : Acad::eDwgObjectImproperlyRead);
    // Only assertions about the count are counted: exactly one for a refused record, however many
    // others may follow it.
    const auto countChecks = std::count_if(asserts.raised().begin(), asserts.raised().end(), [](const auto& a) {
      return a.expression.find(L"countFits") != std::wstring::npos;
    });
    EXPECT_EQ(countChecks, sound ? 0 : 1);
    if (sound) {
      EXPECT_EQ(read.mgr().topLevelNetwork.actions().size(), 1u);
    }
  }
}

// Writing does not ask whether a kind can be made again, so the record is written without
// complaint. The reading cannot make the action, raises one assertion and gives eMakeMeProxy.
TEST_F(AssocNetworkTest, UnknownKindStopsTheRead)
{
  KRV_AssocNetwork written;
  auto odd = std::make_shared<PlainAction>();
  written.mgr().topLevelNetwork.add(odd);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_AssocNetwork read;
  EXPECT_EQ(read.dwgInFields(&filer), Acad::eMakeMeProxy);
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"action");
}

TEST_F(AssocNetworkTest, ErasingAndUnerasingAWatchedObjectAreModifications)
{
  const AcDbObjectId p = addPoint();
  AcDbObjectId netId;
  {
    KRV_VUVTransactionManager tm(db, false);
    netId = arx::getMgrAndId(tm, AcDb::kForWrite).second;
  }
  watch(p, netId);
  // Starts from an empty list, so what is found below comes from the erasing and unerasing alone.
  arx::clearModified(db);
  for (bool erasing : {true, false}) {
    AcDbObject* obj = nullptr;
    // The last argument lets an erased object be opened; without it the second round could not
    // open the point to unerase it.
    ASSERT_EQ(acdbOpenAcDbObject(obj, p, AcDb::kForWrite, true), Acad::eOk);
    obj->erase(erasing);
    obj->close();
    AcDbObject* netObj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(netObj, netId, AcDb::kForWrite), Acad::eOk);
    auto* net = KRV_AssocNetwork::cast(netObj);
    EXPECT_EQ(net->modifiedNodes().count(Node(p)), 1u) << erasing;
    // Emptied after each round, or the node from the erasing would still be there and hide a
    // missing notification of the unerasing.
    net->clearModified();
    net->close();
  }
}

TEST_F(AssocNetworkTest, ProcessingStopsWhenQuietOrAtTheBound)
{
  // The result is the number of steps run: a network with nothing to do is quiet after the first.
  // A run that reaches the bound gives -1.
  EXPECT_EQ(arx::processNetwork(db), 1);  // creates the network, one step
  const AcDbObjectId p = addPoint(), q = addPoint();
  AcDbObjectId netId;
  {
    KRV_VUVTransactionManager tm(db, false);
    auto found = arx::getMgrAndId(tm, AcDb::kForWrite);
    netId = found.second;
    auto nudge = std::make_shared<Nudge>();
    // Always dirty: its read dependency answers true every time.
    nudge->add_read_dependency(WriteDependency::create(nudge, Node(p)));
    nudge->add_write_dependency(WriteDependency::create(nudge, Node(q)));
    // The action is added inside the block, so that this transaction is over before processNetwork
    // starts its own.
    found.first->topLevelNetwork.add(nudge);
  }
  watch(q, netId);
  Nudge::count = 0;
  plat::messageSink().clear();
  // Each evaluation moves the point it watches: without a bound this would
  // never end.
  EXPECT_EQ(arx::processNetwork(db), -1);
  // The action runs once per step, so the number of evaluations is exactly the bound.
  EXPECT_EQ(Nudge::count, arx::kMaxProcessSteps);
  bool told = false;
  for (const auto& m : plat::messageSink().messages())
    told = told || m.text.find(L"still changing") != std::wstring::npos;
  EXPECT_TRUE(told);
}

TEST_F(AssocNetworkTest, AStepReportsWhatAnActionThrowsByItsKind)
{
  // One row for each way an action can fail: the exception that asks for silence, the library's
  // own exception, a standard one, wide text, and a type with no handler of its own. Only the
  // start is compared, because a place in the source follows it.
  const struct {
    std::function<void()> body;
    std::wstring start;  // empty: nothing is printed
  } cases[] = {
      {[] { throw krv::ExceptionButNoOutput(); }, L""},
      {[] { throw krv::NotFoundException("no such key"); }, L"Caught Exception: no such key "},
      {[] { throw std::runtime_error("plain"); }, L"Caught Exception: plain "},
      {[] { throw L"wide"; }, L"Caught Exception (tchar): wide "},
      {[] { throw 5; }, L"Unhandled Exception: "},
  };
  const AcDbObjectId p = addPoint(), q = addPoint();
  for (const auto& c : cases) {
    {
      KRV_VUVTransactionManager tm(db, false);
      auto* net = arx::getAssocNetwork(tm, AcDb::kForWrite);
      ASSERT_NE(net, nullptr);
      // The network stays in the drawing between the rows, so the action of the previous row is
      // removed first; it would throw as well.
      net->mgr().topLevelNetwork.actions().clear();
      auto thrower = std::make_shared<Thrower>(c.body);
      thrower->add_read_dependency(WriteDependency::create(thrower, Node(p)));
      thrower->add_write_dependency(WriteDependency::create(thrower, Node(q)));
      net->mgr().topLevelNetwork.add(thrower);
      // Gives the step a modified node to work on.
      net->addModified(Node(p));
      plat::messageSink().clear();
      // The exception does not leave the step, which returns false. The modified nodes are gone
      // all the same, so the failed action is not tried again for the same change.
      EXPECT_FALSE(net->_step());
      EXPECT_TRUE(net->modifiedNodes().empty());
    }
    const std::wstring text = plat::messageSink().commandLineText();
    if (c.start.empty()) {
      EXPECT_EQ(text, L"");
      continue;
    }
    EXPECT_EQ(text.compare(0, c.start.size(), c.start), 0) << std::string(text.begin(), text.end());
    // The report names the source file and stays on one line, whatever was thrown.
    EXPECT_NE(text.find(L"KRV_AssocNetwork.cpp@"), std::wstring::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 1);
  }
}

// A DXF record has as many items as the host's own part, so the action and the modified node are
// not in it. Reading it succeeds and gives an empty network.
TEST_F(AssocNetworkTest, DxfCarriesTheHostPartOnly)
{
  KRV_AssocNetwork written;
  written.mgr().topLevelNetwork.add(Action::factory().create("Network"));
  written.addModified(Node(addPoint()));
  plat::MemoryDxfFiler filer, basePart;
  ASSERT_EQ(written.dxfOutFields(&filer), Acad::eOk);
  written.AcDbObject::dxfOutFields(&basePart);
  EXPECT_EQ(filer.items().size(), basePart.items().size());
  filer.rewindFiler();
  KRV_AssocNetwork read;
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_TRUE(read.mgr().topLevelNetwork.empty());
  EXPECT_TRUE(read.modifiedNodes().empty());
}

// A modified node naming a handle the file lacks is filed as none by every
// save, and none stands first among the nodes: the reading makes it none,
// so that the nodes read are the ones the save reopens to, in their order.
TEST_F(AssocNetworkTest, AModifiedNodeNamingWhatTheFileLacksIsReadAsNone)
{
  const AcDbObjectId a = addPoint(), b = addPoint(), gone = addPoint();
  {
    KRV_VUVTransactionManager tm(db, false);
    KRV_AssocNetwork* net = arx::getAssocNetwork(tm, AcDb::kForWrite);
    ASSERT_NE(net, nullptr);
    for (const AcDbObjectId& id : {a, b, gone}) net->addModified(Node(id));
  }
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk);
  // The node's tag ('o' as an Int8 item) and its soft pointer item.
  const auto node = [](Adesk::UInt64 handle) {
    // The handle's eight bytes follow, lowest first: 0xFFFF0 becomes F0 FF 0F and five zeros.
    std::vector<std::uint8_t> item = {1, 'o', 24};
    for (int i = 0; i < 8; ++i) item.push_back(static_cast<std::uint8_t>(handle >> (8 * i)));
    return item;
  };
  // Makes the node point to a handle that no object in the file has. Both patterns are 11 bytes
  // long, so nothing behind them moves.
  drawingcopies::replaceAll(bytes, node(gone.handle().value()), node(0xFFFF0));
  // The handles of the network's nodes, in their order (0 for none).
  const auto nodes = [](AcDbDatabase& in) {
    std::vector<Adesk::UInt64> handles;
    KRV_VUVTransactionManager tm(&in, false);
    KRV_AssocNetwork* net = arx::getAssocNetwork(tm, AcDb::kForRead);
    EXPECT_NE(net, nullptr);
    // The lambda returns a value, so ASSERT cannot be used; the empty list makes the comparison
    // fail instead of going through a null pointer.
    if (net == nullptr) return handles;
    for (const Node& n : net->modifiedNodes()) {
      const AcDbObjectId id = boost::any_cast<AcDbObjectId>(n);
      handles.push_back(id.isNull() ? 0 : id.handle().value());
    }
    return handles;
  };
  TestDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"network.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  // The third node was added last but stands first once it is none; a and b follow in the order of
  // their handles.
  const std::vector<Adesk::UInt64> expected = {0, a.handle().value(), b.handle().value()};
  EXPECT_EQ(nodes(read), expected);
  std::vector<std::uint8_t> saved;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, saved), Acad::eOk);
  TestDatabase again(false);
  ASSERT_EQ(plat::readBinaryDrawing(&again, saved, L"network.krvdwg"), Acad::eOk);
  // Saving what was read and reading it again must give the same nodes in the same order.
  EXPECT_EQ(nodes(again), expected);
}
