/*
 * ViscSignsType's 55 names. Values 0 to 4 are single kinds. Values 5 to 53 are left/right pairs of
 * seven kinds in the order Source, Sink, Saddle, SpiralSource, SpiralSink, Center, Degenerate,
 * with value = 5 + 7 × left + right; for example SaddleSink = 5 + 7 × 2 + 1 = 20. "Unknown" is
 * value 54.
 */
#include "framework/settings/ViscSignsType.h"

// Reordering or inserting a name shifts every later value.
ENUM_IO_TABLE(ViscSignsType, "Visc. Signs Type", "Trivial", "LeftSonic", "RightSonic", "DoubleSonic", "Infinite",
              "SourceSource", "SourceSink", "SourceSaddle", "SourceSpiralSource", "SourceSpiralSink", "SourceCenter",
              "SourceDegenerate", "SinkSource", "SinkSink", "SinkSaddle", "SinkSpiralSource", "SinkSpiralSink",
              "SinkCenter", "SinkDegenerate", "SaddleSource", "SaddleSink", "SaddleSaddle", "SaddleSpiralSource",
              "SaddleSpiralSink", "SaddleCenter", "SaddleDegenerate", "SpiralSourceSource", "SpiralSourceSink",
              "SpiralSourceSaddle", "SpiralSourceSpiralSource", "SpiralSourceSpiralSink", "SpiralSourceCenter",
              "SpiralSourceDegenerate", "SpiralSinkSource", "SpiralSinkSink", "SpiralSinkSaddle",
              "SpiralSinkSpiralSource", "SpiralSinkSpiralSink", "SpiralSinkCenter", "SpiralSinkDegenerate",
              "CenterSource", "CenterSink", "CenterSaddle", "CenterSpiralSource", "CenterSpiralSink", "CenterCenter",
              "CenterDegenerate", "DegenerateSource", "DegenerateSink", "DegenerateSaddle", "DegenerateSpiralSource",
              "DegenerateSpiralSink", "DegenerateCenter", "DegenerateDegenerate", "Unknown")
