/*
 * Builds the viscosity panel: the entries of the host law's viscosity notifier, then the host's
 * matrix-type choice, in member order.
 */
#include "panels/QuadModelViscWidgets.h"

#include "framework/model/Nerin.h"

QuadModelViscWidgets::QuadModelViscWidgets(Nerin& host, grafon::WidgetGroup& group)
    : viscosity_(group, host.law().viscParamsNotifier()), matrixType_(group, host.viscosityMatrixTypeNotifier()) {}
