/*
 * Builds the built-in deployment record once, on first use, from the TALVENOR_ macros, and returns
 * the same instance on every call.
 */
#include "core/DeploymentValues.h"

#include "core/DeploymentDefaults.h"

const DeploymentValues &BuiltInDeploymentValues() {
    // The designated initializers must follow the struct's declaration order or the build fails. A
    // field left out keeps its default, so feedbackFtpPort would fall back to 21 only if its line
    // were dropped.
    static const DeploymentValues values{.speechHost = TALVENOR_SPEECH_HOST,
                                         .speechWidgetHost = TALVENOR_SPEECH_WIDGET_HOST,
                                         .speechWidgetAccount = TALVENOR_SPEECH_WIDGET_ACCOUNT,
                                         .feedbackFtpHost = TALVENOR_FEEDBACK_FTP_HOST,
                                         .feedbackFtpPort = TALVENOR_FEEDBACK_FTP_PORT,
                                         .feedbackFtpUser = TALVENOR_FEEDBACK_FTP_USER,
                                         .feedbackFtpPassword = TALVENOR_FEEDBACK_FTP_PASSWORD,
                                         .feedbackMailbox = TALVENOR_FEEDBACK_MAILBOX,
                                         .messengerNumber = TALVENOR_MESSENGER_NUMBER,
                                         .tickerPageUrl = TALVENOR_TICKER_PAGE_URL,
                                         .announcementShareUrl = TALVENOR_ANNOUNCEMENT_SHARE_URL,
                                         .statsHost = TALVENOR_STATS_HOST,
                                         .statsSiteId = TALVENOR_STATS_SITE_ID,
                                         .statsPageUrl = TALVENOR_STATS_PAGE_URL,
                                         .counterHost = TALVENOR_COUNTER_HOST,
                                         .counterArticleId = TALVENOR_COUNTER_ARTICLE_ID,
                                         .updatePageUrl = TALVENOR_UPDATE_PAGE_URL,
                                         .netdiskHost = TALVENOR_NETDISK_HOST};
    return values;
}
