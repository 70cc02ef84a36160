// The type of a classified shock point: how the travelling-wave field
// between its left state UL and its right state UR behaves at both states.
//
// Values 0 to 4 are special points: Trivial (UL = UR), LeftSonic and
// RightSonic (the speed equals an eigenvalue at UL or at UR), DoubleSonic (at
// both), Infinite (no finite speed).  Values 5 to 53 name the pair of
// equilibrium kinds, left first, each one of Source, Sink, Saddle,
// SpiralSource, SpiralSink, Center and Degenerate (repeated eigenvalue):
// value 5 + 7 * left + right, so SourceSaddle is 7.  Value 54, Unknown, is the
// type of a point not classified yet.
//
// Defined in host/framework/settings/ViscSignsType.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class ViscSignsType : std::int32_t {
  Trivial,
  LeftSonic,
  RightSonic,
  DoubleSonic,
  Infinite,
  SourceSource,
  SourceSink,
  SourceSaddle,
  SourceSpiralSource,
  SourceSpiralSink,
  SourceCenter,
  SourceDegenerate,
  SinkSource,
  SinkSink,
  SinkSaddle,
  SinkSpiralSource,
  SinkSpiralSink,
  SinkCenter,
  SinkDegenerate,
  SaddleSource,
  SaddleSink,
  SaddleSaddle,
  SaddleSpiralSource,
  SaddleSpiralSink,
  SaddleCenter,
  SaddleDegenerate,
  SpiralSourceSource,
  SpiralSourceSink,
  SpiralSourceSaddle,
  SpiralSourceSpiralSource,
  SpiralSourceSpiralSink,
  SpiralSourceCenter,
  SpiralSourceDegenerate,
  SpiralSinkSource,
  SpiralSinkSink,
  SpiralSinkSaddle,
  SpiralSinkSpiralSource,
  SpiralSinkSpiralSink,
  SpiralSinkCenter,
  SpiralSinkDegenerate,
  CenterSource,
  CenterSink,
  CenterSaddle,
  CenterSpiralSource,
  CenterSpiralSink,
  CenterCenter,
  CenterDegenerate,
  DegenerateSource,
  DegenerateSink,
  DegenerateSaddle,
  DegenerateSpiralSource,
  DegenerateSpiralSink,
  DegenerateCenter,
  DegenerateDegenerate,
  Unknown
};

template <>
inline constexpr bool hasEnumNames<ViscSignsType> = true;
template <>
std::vector<std::string> const& EnumIO<ViscSignsType>::enum_names();
template <>
std::string const& EnumIO<ViscSignsType>::description();
