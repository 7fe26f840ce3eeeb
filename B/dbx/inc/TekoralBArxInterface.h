#pragma once
// Values the companion application supplies to reinforcement objects: hook
// lengths, coupler descriptions from its ini files and coupler blocks. The
// application derives from this class and registers one implementation;
// without one every query has a fixed answer.
#include "tekoralb_export.h"

#include "KRV_CBarEnd.h"
#include "KRV_CNBEnums.h"

#include "db/dbid.h"
#include "win/cstring.h"

#include <string>
#include <vector>

class AcDbDatabase;

class TEKORALB_EXPORT TekoralBArxInterface {
public:
  TekoralBArxInterface() = default;
  TekoralBArxInterface(const TekoralBArxInterface&) = default;
  TekoralBArxInterface& operator=(const TekoralBArxInterface&) = default;

  virtual double hookLength(KRV_CNBEnums::ShapeForm shapeForm, double diameter, KRV_CNBEnums::HookType hookType,
                            const CString& material) = 0;
  virtual std::vector<std::wstring> couplerDescriptionsFromIni(KRV_CBarEnd::CouplerType couplerType) = 0;
  virtual AcDbObjectId blockId(std::wstring blockName, AcDbDatabase* database) = 0;
  // Implementations are deleted through this type. Declared after the three
  // operations, which keep the first places of the table.
  virtual ~TekoralBArxInterface() = default;

  // The registered implementation's hook length; 0.1 without one.
  static double krvHookLength(KRV_CNBEnums::ShapeForm shapeForm, double diameter, KRV_CNBEnums::HookType hookType,
                              const CString& material);
  // found tells whether an implementation answered.
  static std::vector<std::wstring> getCouplerDescriptionsFromIni(KRV_CBarEnd::CouplerType couplerType, bool& found);
  // The block of that name in the database; a missing one is asked of the
  // implementation, which may create it. Null when neither has it.
  static AcDbObjectId getBlockId(std::wstring blockName, AcDbDatabase* database);

protected:
  // The first registration wins; a later implementation is deleted at once.
  static void registerImpl(TekoralBArxInterface* implementation);
  static void deregisterImpl();

private:
  static TekoralBArxInterface* m_pInstance;
};
