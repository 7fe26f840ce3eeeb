#pragma once
// Enumerations of the reinforcement layings and styles.
struct KRV_CRcEnums {
  // Laying types, codes 0 to 12.
  enum LayingType : int {
    kArrow = 0,
    kSlash = 1,
    kPointer = 2,
    kHarp = 3,
    kSection = 5,
    kSectionSchema = 7,
    kLinearSection = 12,
    // The same codes under the names the laying views use.
    kLT_BV1 = 0,      // arrows
    kLT_BV2 = 1,      // slashes
    kLT_BV3 = 2,      // pointer
    kLT_Harp = 3,
    kLT_S1 = 5,       // cut
    kLT_S1S = 7,      // cut scheme
    kLT_Spiral = 9,
    kUndefined = 10,
    kLT_VE = 11,
    kCutLin = 12,     // linear cut
  };

  // How a laying is drawn as an extract.
  enum DrawAsExtractType : int {
    kETNone = 0,
    kETOpened = 1,
    kETOpenedInverse = 2,
  };

  // Where the label block of a laying-line view hangs: 1 on a leader from
  // the view's first vertex, any other value at its computed place.
  enum TBAlignment : int {
    kTBAlignDefault = 0,
    kTBAlignLeader = 1,
  };

  // The line kinds of a reinforcement style, 0 to 30. Lines 1, 3 and 12 are
  // the dashed counterparts of 0, 2 and 11.
  enum LineName : int {
    kLnBar0 = 0,
    kLnBar0Dashed = 1,
    kLnBar1 = 2,
    kLnBar1Dashed = 3,
    kLnFrameMarked = 4,
    kLnCoupler = 5,
    kLnThread = 6,
    kLnNut = 7,
    kLnTextAndLine = 8,
    kLnBending = 9,
    kLnEndMarkerView = 10,
    kLnBar2 = 11,
    kLnBar2Dashed = 12,
    kLnSingleBar = 13,
    kLnSetOfBars = 14,
    kLnSpiralDim = 15,
    kLnArrow = 16,
    kLnArrowMark = 17,
    kLnBendingSymbol = 18,
    kLnMark = 19,
    kLnLayingOffset = 20,
    kLnFrame = 21,
    kLnCutMarker = 22,
    kLnBaseLineMarker = 23,
    kLnArrowS1 = 24,
    kLnSetList = 25,
    kLnArrowToBM = 26,
    kLn27 = 27,
    kLn28 = 28,
    kLnEndMarker = 29,
    kLnCutMarker2 = 30,
    kLineCount = 31,
  };

  // What the values entered for an arc leg of a variable-length table mean.
  enum TYPE_OF_INPUT : int {
    kLength4Arc = 0,
    kAngle4Arc = 1,
    kRadius4Arc = 2,
    kLength4Line = 3,
  };

  // The text kinds of a reinforcement style, 0 to 27.
  enum TextName : int {
    kTx0 = 0,
    kTx1 = 1,
    kTx2 = 2,
    kTx3 = 3,
    kTxLap = 4,
    kTxLapAlt = 5,
    kTxVarCaption = 6,
    kTxVarValues = 7,
    kTxBending = 8,
    kTxAddition = 9,
    kTx10 = 10,
    kTx11 = 11,
    kTx12 = 12,
    kTx13 = 13,
    kTx14 = 14,
    kTxEndMarkerView = 15,
    kTx16 = 16,
    kTx17 = 17,
    kTx18 = 18,
    kTxLapUnderBlock = 19,
    kTx20 = 20,
    kTx21 = 21,
    kTx22 = 22,
    kTx23 = 23,
    kTxLapLength = 24,
    kTxEndMarker = 25,
    kTx26 = 26,
    kTx27 = 27,
    kTextCount = 28,
  };

  // Filed unchanged; the drawing code gives them meaning.
  enum DrawStyle : int { kDrawStyleDefault = 0 };
  enum DimAtExtract : int { kDimAtExtractNone = 0 };
  enum LayingDisplay : int { kLayingDisplayDefault = 0 };
  enum StVarAlternatingMarking : int { kNoAlternatingMarking = 0, kAlternatingMarking = 1 };

  // Where the label block of a set-of-bars view connects to its bar line:
  // at the insertion point, at the middle or at the end.
  enum TBConnection : int { kFront = 0, kMid = 1, kEnd = 2 };

  // The first part of a set-of-bars view's bar line: straight or an arc of
  // a linear laying, or a laying that is not linear.
  enum PartLengthType : int { kPLT_Straight = 0, kPLT_Arc = 1, kPLT_NotLinear = 2 };
};
