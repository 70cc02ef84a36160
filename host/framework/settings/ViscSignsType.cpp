#include "framework/settings/ViscSignsType.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<ViscSignsType>::enum_names() {
  static const std::vector<std::string> names{
      "Trivial", "LeftSonic", "RightSonic", "DoubleSonic", "Infinite",
      "SourceSource", "SourceSink", "SourceSaddle", "SourceSpiralSource", "SourceSpiralSink",
      "SourceCenter", "SourceDegenerate", "SinkSource", "SinkSink", "SinkSaddle",
      "SinkSpiralSource", "SinkSpiralSink", "SinkCenter", "SinkDegenerate", "SaddleSource",
      "SaddleSink", "SaddleSaddle", "SaddleSpiralSource", "SaddleSpiralSink", "SaddleCenter",
      "SaddleDegenerate", "SpiralSourceSource", "SpiralSourceSink", "SpiralSourceSaddle", "SpiralSourceSpiralSource",
      "SpiralSourceSpiralSink", "SpiralSourceCenter", "SpiralSourceDegenerate", "SpiralSinkSource", "SpiralSinkSink",
      "SpiralSinkSaddle", "SpiralSinkSpiralSource", "SpiralSinkSpiralSink", "SpiralSinkCenter", "SpiralSinkDegenerate",
      "CenterSource", "CenterSink", "CenterSaddle", "CenterSpiralSource", "CenterSpiralSink",
      "CenterCenter", "CenterDegenerate", "DegenerateSource", "DegenerateSink", "DegenerateSaddle",
      "DegenerateSpiralSource", "DegenerateSpiralSink", "DegenerateCenter", "DegenerateDegenerate", "Unknown"};
  return names;
}

template <>
const std::string& EnumIO<ViscSignsType>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Visc. Signs Type");
  return *text;
}
