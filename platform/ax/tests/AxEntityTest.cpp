// Entity automation over the drawing database: the object's and the
// entity's members on a line in model space, the automation point and
// the document lock.
#include "ax/axdb.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "rx/rxevent.h"
#include "win/comdef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

VARIANT doubles(const std::vector<double>& values)
{
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_R8;
  v.parray = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(values.size()));
  for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i) {
    double value = values[static_cast<std::size_t>(i)];
    SafeArrayPutElement(v.parray, &i, &value);
  }
  return v;
}

std::wstring text(BSTR b)
{
  std::wstring t = b ? b : L"";
  SysFreeString(b);
  return t;
}

class AxEntityTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0));
    ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    space->close();
  }
  void TearDown() override { delete db; }

  std::pair<AcGePoint3d, AcGePoint3d> ends()
  {
    AcDbLine* line = nullptr;
    EXPECT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    std::pair<AcGePoint3d, AcGePoint3d> e{line->startPoint(), line->endPoint()};
    line->close();
    return e;
  }

  int entitiesInModelSpace()
  {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    int n = 0;
    for (; !it->done(); it->step()) ++n;
    delete it;
    space->close();
    return n;
  }

  AcDbDatabase* db = nullptr;
  AcDbObjectId id;
};

TEST_F(AxEntityTest, ObjectMembersReadTheDatabaseObject)
{
  BSTR b = nullptr;
  ASSERT_EQ(AcAxGetObjectName(id, &b), S_OK);
  EXPECT_EQ(text(b), L"AcDbLine");
  ACHAR handle[32] = {};
  id.handle().getIntoAsciiBuffer(handle);
  ASSERT_EQ(AcAxGetHandle(id, &b), S_OK);
  EXPECT_EQ(text(b), handle);
  LONG_PTR owner = 0;
  ASSERT_EQ(AcAxGetOwnerId(id, &owner), S_OK);
  EXPECT_EQ(owner, static_cast<LONG_PTR>(db->modelSpaceId().asOldId()));
  VARIANT_BOOL has = VARIANT_TRUE;
  ASSERT_EQ(AcAxHasExtensionDictionary(id, &has), S_OK);
  EXPECT_EQ(has, VARIANT_FALSE);

  // The 32-bit numbers: stable, distinct, 0 for the null id.
  const LONG mine = AcAxGetObjectId32(id);
  EXPECT_NE(mine, 0);
  EXPECT_EQ(AcAxGetObjectId32(static_cast<LONG_PTR>(id.asOldId())), mine);
  EXPECT_NE(AcAxGetObjectId32(owner), mine);
  EXPECT_EQ(AcAxGetObjectId32(AcDbObjectId::kNull), 0);

  // The null id comes back as the database's status.
  AcDbObjectId none;
  EXPECT_EQ(AcAxGetObjectName(none, &b), plat::ax::statusError(Acad::eNullObjectId));
  EXPECT_NE(plat::ax::statusError(Acad::eNoDocument), plat::ax::statusError(Acad::eNoActiveDocument));
  EXPECT_TRUE(FAILED(plat::ax::statusError(Acad::eNoDocument)));

  ASSERT_EQ(AcAxErase(id), S_OK);
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(AcAxErase(id), plat::ax::statusError(Acad::eWasErased));
}

TEST_F(AxEntityTest, PropertiesAreWrittenAndReadBackAndBadValuesRefused)
{
  BSTR b = nullptr;
  BSTR zero = SysAllocString(L"0");
  BSTR missing = SysAllocString(L"NoSuchLayer");
  EXPECT_EQ(AcAxPutLayer(id, zero), S_OK);
  ASSERT_EQ(AcAxGetLayer(id, &b), S_OK);
  EXPECT_EQ(text(b), L"0");
  EXPECT_TRUE(FAILED(AcAxPutLayer(id, missing)));
  SysFreeString(zero);
  SysFreeString(missing);

  ACAD_COLOR colour = 0;
  EXPECT_EQ(AcAxPutColor(id, 5), S_OK);
  ASSERT_EQ(AcAxGetColor(id, &colour), S_OK);
  EXPECT_EQ(colour, 5);
  EXPECT_EQ(AcAxPutColor(id, 257), E_INVALIDARG);

  double scale = 0.0;
  EXPECT_EQ(AcAxPutLinetypeScale(id, 2.5), S_OK);
  ASSERT_EQ(AcAxGetLinetypeScale(id, &scale), S_OK);
  EXPECT_EQ(scale, 2.5);
  EXPECT_EQ(AcAxPutLinetypeScale(id, 0.0), E_INVALIDARG);

  VARIANT_BOOL visible = VARIANT_TRUE;
  EXPECT_EQ(AcAxPutVisible(id, VARIANT_FALSE), S_OK);
  ASSERT_EQ(AcAxGetVisible(id, &visible), S_OK);
  EXPECT_EQ(visible, VARIANT_FALSE);

  ACAD_LWEIGHT weight = 0;
  EXPECT_EQ(AcAxPutLineWeight(id, 35), S_OK);
  ASSERT_EQ(AcAxGetLineWeight(id, &weight), S_OK);
  EXPECT_EQ(weight, 35);
  EXPECT_EQ(AcAxPutLineWeight(id, 36), E_INVALIDARG);
  EXPECT_EQ(AcAxGetLayer(id, nullptr), E_POINTER);
}

TEST_F(AxEntityTest, WhatTheDatabaseHasNoCounterpartForAnswersNotImplemented)
{
  IDispatch* out = reinterpret_cast<IDispatch*>(1);
  BSTR b = nullptr;
  VARIANT v;
  VariantInit(&v);
  const HRESULT answers[] = {
      AcAxGetTrueColor(id, &out),          AcAxPutTrueColor(id, nullptr),
      AcAxGetPlotStyleName(id, &b),        AcAxPutPlotStyleName(id, nullptr),
      AcAxGetTransparency(id, &b),         AcAxPutTransparency(id, nullptr),
      AcAxGetHyperlinks(id, nullptr, &out), AcAxGetDatabase(db, nullptr, &out),
      AcAxGetExtensionDictionary(id, nullptr, &out), AcAxArrayPolar(id, nullptr, 3, 1.0, v, &v),
      AcAxArrayRectangular(id, nullptr, 2, 2, 1, 1.0, 1.0, 1.0, &v),
  };
  for (HRESULT hr : answers) EXPECT_EQ(hr, E_NOTIMPL);
  EXPECT_EQ(out, nullptr);
}

// Variants of the values an extended-data item can hold.
VARIANT textVariant(const wchar_t* text)
{
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(text);
  return v;
}

VARIANT realVariant(double value)
{
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

// The two arrays of extended data.
std::pair<VARIANT, VARIANT> xdataArrays(const std::vector<short>& codes, std::vector<VARIANT> values)
{
  std::pair<VARIANT, VARIANT> arrays;
  VariantInit(&arrays.first);
  VariantInit(&arrays.second);
  arrays.first.vt = VT_ARRAY | VT_I2;
  arrays.first.parray = SafeArrayCreateVector(VT_I2, 0, static_cast<ULONG>(codes.size()));
  arrays.second.vt = VT_ARRAY | VT_VARIANT;
  arrays.second.parray = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(values.size()));
  for (LONG i = 0; i < static_cast<LONG>(codes.size()); ++i) {
    short code = codes[static_cast<std::size_t>(i)];
    SafeArrayPutElement(arrays.first.parray, &i, &code);
    SafeArrayPutElement(arrays.second.parray, &i, &values[static_cast<std::size_t>(i)]);
  }
  for (VARIANT& v : values) VariantClear(&v);
  return arrays;
}

TEST_F(AxEntityTest, ExtendedDataGoesInAndComesBackAsArrays)
{
  VARIANT at = doubles({1, 2, 3});
  auto in = xdataArrays({1001, 1000, 1040, 1070, 1010}, {textVariant(L"KRV_TEST"), textVariant(L"note"),
                                                          realVariant(2.5), realVariant(7), at});
  ASSERT_EQ(AcAxSetXData(id, in.first, in.second), S_OK);

  VARIANT codes, values;
  VariantInit(&codes);
  VariantInit(&values);
  BSTR app = SysAllocString(L"KRV_TEST");
  ASSERT_EQ(AcAxGetXData(id, app, &codes, &values), S_OK);
  ASSERT_EQ(codes.vt, VT_ARRAY | VT_I2);
  ASSERT_EQ(values.vt, VT_ARRAY | VT_VARIANT);
  LONG upper = -1;
  SafeArrayGetUBound(codes.parray, 1, &upper);
  ASSERT_EQ(upper, 4);
  std::vector<short> read;
  std::vector<VARIANT> items(5);
  for (LONG i = 0; i <= upper; ++i) {
    short code = 0;
    SafeArrayGetElement(codes.parray, &i, &code);
    read.push_back(code);
    SafeArrayGetElement(values.parray, &i, &items[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(read, (std::vector<short>{1001, 1000, 1040, 1070, 1010}));
  EXPECT_EQ(std::wstring(items[1].bstrVal), L"note");
  EXPECT_EQ(items[2].dblVal, 2.5);
  EXPECT_EQ(items[3].vt, VT_I2);
  EXPECT_EQ(items[3].iVal, 7);
  EXPECT_EQ(AcAxPoint3d(items[4]), AcGePoint3d(1, 2, 3));
  for (VARIANT& v : items) VariantClear(&v);

  // Refused: data not led by its application, a value of another kind, and
  // arrays of different lengths; the stored data stays.
  auto unled = xdataArrays({1000}, {textVariant(L"x")});
  EXPECT_EQ(AcAxSetXData(id, unled.first, unled.second), E_INVALIDARG);
  auto wrongKind = xdataArrays({1001, 1040}, {textVariant(L"KRV_TEST"), textVariant(L"x")});
  EXPECT_EQ(AcAxSetXData(id, wrongKind.first, wrongKind.second), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(AcAxSetXData(id, in.first, unled.second), E_INVALIDARG);
  ASSERT_EQ(AcAxGetXData(id, app, &codes, &values), S_OK);
  SafeArrayGetUBound(codes.parray, 1, &upper);
  EXPECT_EQ(upper, 4);

  // An application without data gives empty variants.
  SysFreeString(app);
  app = SysAllocString(L"OTHER");
  ASSERT_EQ(AcAxGetXData(id, app, &codes, &values), S_OK);
  EXPECT_EQ(codes.vt, VT_EMPTY);
  EXPECT_EQ(values.vt, VT_EMPTY);
  SysFreeString(app);
  for (auto* pair : {&in, &unled, &wrongKind}) {
    VariantClear(&pair->first);
    VariantClear(&pair->second);
  }
}

TEST_F(AxEntityTest, EditsTransformTheEntity)
{
  VARIANT from = doubles({0, 0, 0}), to = doubles({1, 2});
  ASSERT_EQ(AcAxMove(id, from, to), S_OK);
  EXPECT_TRUE(ends().first.isEqualTo(AcGePoint3d(2, 2, 0)));

  VARIANT base = doubles({2, 2, 0});
  ASSERT_EQ(AcAxRotate(id, base, M_PI / 2), S_OK);
  EXPECT_TRUE(ends().second.isEqualTo(AcGePoint3d(2, 4, 0), AcGeTol()));
  ASSERT_EQ(AcAxScaleEntity(id, base, 2.0), S_OK);
  EXPECT_TRUE(ends().second.isEqualTo(AcGePoint3d(2, 6, 0), AcGeTol()));
  EXPECT_EQ(AcAxScaleEntity(id, base, -1.0), E_INVALIDARG);

  // A 4 × 4 matrix row by row: a shift by (0, 0, 5); a last row other than
  // 0 0 0 1 is refused.
  SAFEARRAYBOUND bounds[2] = {{4, 0}, {4, 0}};
  VARIANT matrix;
  VariantInit(&matrix);
  matrix.vt = VT_ARRAY | VT_R8;
  matrix.parray = SafeArrayCreate(VT_R8, 2, bounds);
  for (LONG r = 0; r < 4; ++r)
    for (LONG c = 0; c < 4; ++c) {
      LONG index[2] = {r, c};
      double value = r == c ? 1.0 : (r == 2 && c == 3 ? 5.0 : 0.0);
      SafeArrayPutElement(matrix.parray, index, &value);
    }
  ASSERT_EQ(AcAxTransformBy(id, matrix), S_OK);
  EXPECT_DOUBLE_EQ(ends().first.z, 5.0);
  LONG corner[2] = {3, 0};
  double skew = 1.0;
  SafeArrayPutElement(matrix.parray, corner, &skew);
  EXPECT_EQ(AcAxTransformBy(id, matrix), E_INVALIDARG);

  VARIANT low, high;
  VariantInit(&low);
  VariantInit(&high);
  ASSERT_EQ(AcAxGetBoundingBox(id, &low, &high), S_OK);
  EXPECT_TRUE(AcAxPoint3d(low).isEqualTo(AcGePoint3d(2, 2, 5), AcGeTol()));
  EXPECT_TRUE(AcAxPoint3d(high).isEqualTo(AcGePoint3d(2, 6, 5), AcGeTol()));

  // A point that is none ends the edit with E_INVALIDARG and changes nothing.
  VARIANT wrong = doubles({1, 2, 3, 4});
  EXPECT_EQ(AcAxMove(id, from, wrong), E_INVALIDARG);
  VariantClear(&wrong);
  wrong.vt = VT_R8;
  EXPECT_EQ(AcAxRotate(id, wrong, 1.0), E_INVALIDARG);
  EXPECT_TRUE(ends().first.isEqualTo(AcGePoint3d(2, 2, 5), AcGeTol()));

  // A copy whose class serves no automation object is taken back.
  IDispatch* copy = reinterpret_cast<IDispatch*>(1);
  EXPECT_TRUE(FAILED(AcAxCopy(id, nullptr, &copy)));
  EXPECT_EQ(copy, nullptr);
  VARIANT p1 = doubles({0, 0, 0}), p2 = doubles({0, 1, 0});
  EXPECT_TRUE(FAILED(AcAxMirror(id, nullptr, p1, p2, &copy)));
  EXPECT_EQ(entitiesInModelSpace(), 1);
  EXPECT_EQ(AcAxHighlight(id, VARIANT_TRUE), S_OK);
  EXPECT_EQ(AcAxUpdate(id), S_OK);
  for (VARIANT* v : {&from, &to, &base, &matrix, &low, &high, &p1, &p2}) VariantClear(v);
}

TEST(AxPointTest, PointsComeFromTwoOrThreeDoublesAndGoBackAsThree)
{
  VARIANT two = doubles({1.5, -2});
  const AcAxPoint3d p(two);
  EXPECT_EQ(p, AcGePoint3d(1.5, -2, 0));
  VARIANT back;
  VariantInit(&back);
  AcAxPoint3d(4, 5, 6).setVariant(&back);
  EXPECT_EQ(AcAxPoint3d(back), AcGePoint3d(4, 5, 6));
  VARIANT byRef;
  VariantInit(&byRef);
  byRef.vt = VT_VARIANT | VT_BYREF;
  byRef.pvarVal = &back;
  EXPECT_EQ(AcAxPoint3d(byRef), AcGePoint3d(4, 5, 6));
  VARIANT empty;
  VariantInit(&empty);
  EXPECT_THROW(AcAxPoint3d{empty}, _com_error);
  VARIANT one = doubles({1});
  EXPECT_THROW(AcAxPoint3d{one}, _com_error);
  for (VARIANT* v : {&two, &back, &one}) VariantClear(v);
}

// The automation object of another entity: bound to its id, on the stack.
class BoundObject final : public IDispatch, public IAcadBaseObject {
public:
  explicit BoundObject(AcDbObjectId id) : m_id(id) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    *ppv = nullptr;
    if (riid == IID_IUnknown || riid == IID_IDispatch)
      *ppv = static_cast<IDispatch*>(this);
    else if (riid == IID_IAcadBaseObject)
      *ppv = static_cast<IAcadBaseObject*>(this);
    else
      return E_NOINTERFACE;
    return S_OK;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT SetObjectId(AcDbObjectId& id, AcDbObjectId, wchar_t*) override
  {
    m_id = id;
    return S_OK;
  }
  HRESULT GetObjectId(AcDbObjectId* id) override
  {
    *id = m_id;
    return S_OK;
  }
  HRESULT Clone(AcDbObjectId, IUnknown**) override { return E_NOTIMPL; }
  HRESULT GetClassID(CLSID&) override { return E_NOTIMPL; }
  HRESULT NullObjectId() override { return S_OK; }
  HRESULT OnModified() override { return S_OK; }

private:
  AcDbObjectId m_id;
};

TEST_F(AxEntityTest, IntersectionsWithAnotherBoundEntityComeAsFlatPoints)
{
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId crossingId, shortId;
  auto* crossing = new AcDbLine(AcGePoint3d(2, -1, 0), AcGePoint3d(2, 1, 0));
  auto* beyond = new AcDbLine(AcGePoint3d(5, -1, 0), AcGePoint3d(5, 1, 0));
  ASSERT_EQ(space->appendAcDbEntity(crossingId, crossing), Acad::eOk);
  ASSERT_EQ(space->appendAcDbEntity(shortId, beyond), Acad::eOk);
  crossing->close();
  beyond->close();
  space->close();

  BoundObject other(crossingId);
  VARIANT points;
  VariantInit(&points);
  ASSERT_EQ(AcAxIntersectWith(id, &other, acExtendNone, &points), S_OK);
  AcAxPoint3d at(points);
  EXPECT_TRUE(at.isEqualTo(AcGePoint3d(2, 0, 0)));
  // The line ends at x = 3: only extended does it meet the one at x = 5.
  BoundObject far(shortId);
  ASSERT_EQ(AcAxIntersectWith(id, &far, acExtendNone, &points), S_OK);
  LONG upper = 0;
  SafeArrayGetUBound(points.parray, 1, &upper);
  EXPECT_EQ(upper, -1);
  ASSERT_EQ(AcAxIntersectWith(id, &far, acExtendThisEntity, &points), S_OK);
  EXPECT_TRUE(AcAxPoint3d(points).isEqualTo(AcGePoint3d(5, 0, 0)));
  EXPECT_EQ(AcAxIntersectWith(id, nullptr, acExtendNone, &points), E_INVALIDARG);
  VariantClear(&points);
}

class CountedDispatch final : public IDispatch {
public:
  HRESULT QueryInterface(REFIID, void** ppv) override
  {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  ULONG refs = 1;
};

TEST_F(AxEntityTest, TheDocumentLockNeedsADatabaseAndDocumentsAreKeptPerDatabase)
{
  EXPECT_EQ(AcAxDocLock(id).lockStatus(), Acad::eOk);
  EXPECT_EQ(AcAxDocLock(AcDbObjectId::kNull).lockStatus(), Acad::eNoDatabase);

  CountedDispatch document, other;
  EXPECT_EQ(plat::ax::documentOf(db), nullptr);
  plat::ax::setDocumentOf(db, &document);
  EXPECT_EQ(document.refs, 2u);
  plat::ax::setDocumentOf(db, &other);
  EXPECT_EQ(document.refs, 1u);
  IDispatch* found = plat::ax::documentOf(db);
  EXPECT_EQ(found, &other);
  found->Release();
  plat::ax::setDocumentOf(db, nullptr);
  EXPECT_EQ(other.refs, 1u);
  EXPECT_EQ(plat::ax::documentOf(db), nullptr);

  // A database that goes away drops its document.
  plat::ax::setDocumentOf(db, &document);
  plat::fireDatabaseToBeDestroyed(db);
  EXPECT_EQ(plat::ax::documentOf(db), nullptr);
  EXPECT_EQ(document.refs, 1u);
}

}  // namespace
