// Hosts and accounts that belong to whoever runs the deployment. The built-in record comes
// from CMake cache variables (see README); tests build their own pointing at 127.0.0.1.
#pragma once

#include <string>

struct DeploymentValues {
    // The online speech endpoint ("host" or "host:port"), asked over plain HTTP.
    std::string speechHost;
    // The speech widget service of the speech page, and the account number it is used with.
    std::string speechWidgetHost;
    std::string speechWidgetAccount;
    // The FTP account feedback is uploaded to.
    std::string feedbackFtpHost;
    int feedbackFtpPort = 21;
    std::string feedbackFtpUser;
    std::string feedbackFtpPassword;
    // Shown in the consent question, and the messenger number of the chat offer.
    std::string feedbackMailbox;
    std::string messengerNumber;
    // The recommendation page of the ticker (http, host + "/post/" + id) and the share
    // page its announcement opens (https, host + "/s/" + code).
    std::string tickerPageUrl;
    std::string announcementShareUrl;
    // Web statistics: the service host, the site identifier (10 digits) and the page
    // address reported as visited.
    std::string statsHost;
    std::string statsSiteId;
    std::string statsPageUrl;
    // The blog hit counter: the service host and the article identifier (16 characters).
    std::string counterHost;
    std::string counterArticleId;
    // The update page (http, host + "/post/" + id) and the netdisk service's web host.
    std::string updatePageUrl;
    std::string netdiskHost;
};

const DeploymentValues &BuiltInDeploymentValues();
