#include "app/DeploymentValues.h"

#include "app/DeploymentDefaults.h"

const DeploymentValues &BuiltInDeploymentValues() {
    static const DeploymentValues values{TALVENOR_SPEECH_HOST, TALVENOR_SPEECH_WIDGET_HOST,
                                         TALVENOR_SPEECH_WIDGET_ACCOUNT};
    return values;
}
