#pragma once
// The archive layout of one load vertex, shared by the load plugins and the
// older load data: posSource (8 bits), number, point, value, param.number,
// param.kind (8 bits), param.s, and the text where the record has it.
#include "krvserialization.h"

namespace krv {
namespace elem {
namespace detail {

template <class Vertex>
void saveLoadVertex(krv::serialization::IOutArchive& ar, const Vertex& v)
{
  ar & static_cast<unsigned char>(v.posSource) & v.number & v.pt & v.value & v.param.number &
      static_cast<unsigned char>(v.param.kind) & v.param.s & v.text;
}

template <class Vertex>
void loadLoadVertex(krv::serialization::IInArchive& ar, Vertex& v, bool withText)
{
  unsigned char posSource = 0;
  unsigned char kind = 0;
  ar & posSource & v.number & v.pt & v.value & v.param.number & kind & v.param.s;
  v.posSource = posSource;
  v.param.kind = kind;
  if (withText)
    ar & v.text;
}

}  // namespace detail
}  // namespace elem
}  // namespace krv
