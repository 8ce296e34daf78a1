/*
 * Builds the deployment record once, on first call, from the TALVENOR_ macros, which fill the
 * struct's fields in declaration order, and returns that same object afterwards.
 */
#include "app/DeploymentValues.h"

#include "app/DeploymentDefaults.h"

const DeploymentValues &BuiltInDeploymentValues() {
    static const DeploymentValues values{
        TALVENOR_SPEECH_HOST,           TALVENOR_SPEECH_WIDGET_HOST, TALVENOR_SPEECH_WIDGET_ACCOUNT,
        TALVENOR_FEEDBACK_FTP_HOST,     TALVENOR_FEEDBACK_FTP_PORT,  TALVENOR_FEEDBACK_FTP_USER,
        TALVENOR_FEEDBACK_FTP_PASSWORD, TALVENOR_FEEDBACK_MAILBOX,   TALVENOR_MESSENGER_NUMBER};
    return values;
}
