/*
 * Describes 32-bit images as a size plus a pointer to pixels that the caller owns and must keep
 * alive while the image is used.
 */
#pragma once
#include "adesk.h"

// One pixel of a 32-bit image: blue, green, red, alpha (alpha 255 opaque).
class AcGiPixelBGRA32 {
public:
  AcGiPixelBGRA32() = default;
  AcGiPixelBGRA32(Adesk::UInt8 blue, Adesk::UInt8 green, Adesk::UInt8 red, Adesk::UInt8 alpha)
      : mB(blue), mG(green), mR(red), mA(alpha)
  {
  }

  Adesk::UInt8 blue() const { return mB; }
  Adesk::UInt8 green() const { return mG; }
  Adesk::UInt8 red() const { return mR; }
  Adesk::UInt8 alpha() const { return mA; }
  void setBGRA(Adesk::UInt8 blue, Adesk::UInt8 green, Adesk::UInt8 red, Adesk::UInt8 alpha)
  {
    mB = blue;
    mG = green;
    mR = red;
    mA = alpha;
  }
  // 0xAARRGGBB.
  Adesk::UInt32 getBGRA() const
  {
    // Widening before the shift keeps a high alpha out of the sign bit of an int. Blue 0x10, green
    // 0x20, red 0x30 and alpha 0xFF give 0xFF302010.
    return (Adesk::UInt32(mA) << 24) | (Adesk::UInt32(mR) << 16) | (Adesk::UInt32(mG) << 8) | mB;
  }

private:
  Adesk::UInt8 mB = 0;
  Adesk::UInt8 mG = 0;
  Adesk::UInt8 mR = 0;
  // A default pixel is opaque black, not transparent.
  Adesk::UInt8 mA = 255;
};

// A width x height image over the caller's pixels (row by row, not copied).
class AcGiImageBGRA32 {
public:
  AcGiImageBGRA32() = default;
  AcGiImageBGRA32(Adesk::UInt32 imageWidth, Adesk::UInt32 imageHeight, AcGiPixelBGRA32* imageData)
      : mWidth(imageWidth), mHeight(imageHeight), mData(imageData)
  {
  }

  AcGiPixelBGRA32* image() const { return mData; }
  Adesk::UInt32 width() const { return mWidth; }
  Adesk::UInt32 height() const { return mHeight; }
  void setImage(Adesk::UInt32 imageWidth, Adesk::UInt32 imageHeight, AcGiPixelBGRA32* imageData)
  {
    mWidth = imageWidth;
    mHeight = imageHeight;
    // The former pixels are dropped without being freed, and the new block must hold width x
    // height pixels, which is not checked.
    mData = imageData;
  }

private:
  Adesk::UInt32 mWidth = 0;
  Adesk::UInt32 mHeight = 0;
  AcGiPixelBGRA32* mData = nullptr;
};
