/*
 * Implements the scripted random source, the default deployment values for tests, and the assembly
 * of a Services object from fakes. The constructor builds every fake and keeps a typed pointer to
 * each before ownership passes to Services. It then swaps in any real player, view or speech
 * engine that was given and clears the matching pointer.
 */
#include "FakeServices.h"

#include <QTest>

int FakeRandom::between(int low, int high) {
    // Every call is logged together with the current re-seed count before any value is consulted.
    // This lets tests check the ranges asked for, and their order relative to seeding, even when
    // the call returns early.
    m_ranges.push_back({low, high, m_seeds});
    if (high < low) {
        return low; // as the real source: an empty range has only its low bound
    }
    if (m_values.empty()) {
        // QTest::qFail only records the failure and does not leave this function, so low is still
        // returned and the caller carries on.
        if (!m_lowestWhenUnscripted) {
            QTest::qFail(qPrintable(QStringLiteral("a random value in %1..%2 that the test did "
                                                   "not script")
                                        .arg(low)
                                        .arg(high)),
                         __FILE__, __LINE__);
        }
        return low;
    }
    const int value = m_values.front();
    m_values.pop_front();
    // An out-of-range scripted value has already been taken from the queue, so the next draw uses
    // the value after it.
    if (value < low || value > high) {
        QTest::qFail(qPrintable(QStringLiteral("the scripted random value %1 lies outside %2..%3")
                                    .arg(value)
                                    .arg(low)
                                    .arg(high)),
                     __FILE__, __LINE__);
        return low;
    }
    return value;
}

DeploymentValues TestDeployment() {
    return {.speechHost = "127.0.0.1:9",
            .speechWidgetHost = "widget.test",
            .speechWidgetAccount = "123456",
            .feedbackFtpHost = "127.0.0.1",
            .feedbackFtpPort = 9,
            .feedbackFtpUser = "kwd47",
            .feedbackFtpPassword = "804615",
            .feedbackMailbox = "feedback@example.test",
            .messengerNumber = "12345",
            .tickerPageUrl = "http://127.0.0.1:9/post/0123abcd_89abcdef",
            .announcementShareUrl = "https://share.test/s/1AbCdEfGhIjKlMnOpQrStUv",
            .statsHost = "127.0.0.1:9",
            .statsSiteId = "1234567890",
            .statsPageUrl = "http://www.site.test/page.html",
            .counterHost = "127.0.0.1:9",
            .counterArticleId = "0123456789abcdef",
            .updatePageUrl = "http://127.0.0.1:9/post/fedcba98_76543210",
            .netdiskHost = "127.0.0.1:9"};
}

FakeServices::FakeServices(DeploymentValues deployment, std::unique_ptr<MediaPlayer> player,
                           std::unique_ptr<HtmlView> view, std::unique_ptr<SystemVoice> engine) {
    Services::Parts parts{{.random = std::make_unique<FakeRandom>(),
                           .hotKey = std::make_unique<FakeHotKey>(),
                           .connectivity = std::make_unique<FakeConnectivity>(),
                           .addressOpener = std::make_unique<FakeAddressOpener>(),
                           .clock = std::make_unique<FakeClock>(),
                           .speechEngine = std::make_unique<FakeVoice>(),
                           .deployment = std::move(deployment)},
                          std::make_unique<FakeDialogs>(),
                          std::make_unique<FakeMediaPlayer>(),
                          std::make_unique<FakeHtmlView>()};
    // The pointers are taken while the parts are still reachable. Each static_cast names the exact
    // type that was just created for that slot.
    dialogs = static_cast<FakeDialogs *>(parts.dialogs.get());
    random = static_cast<FakeRandom *>(parts.core.random.get());
    hotKey = static_cast<FakeHotKey *>(parts.core.hotKey.get());
    connectivity = static_cast<FakeConnectivity *>(parts.core.connectivity.get());
    mediaPlayer = static_cast<FakeMediaPlayer *>(parts.mediaPlayer.get());
    htmlView = static_cast<FakeHtmlView *>(parts.htmlView.get());
    addressOpener = static_cast<FakeAddressOpener *>(parts.core.addressOpener.get());
    clock = static_cast<FakeClock *>(parts.core.clock.get());
    voice = static_cast<FakeVoice *>(parts.core.speechEngine.get());
    // Moving a real object in destroys the fake it replaces, so the pointer to that fake is set to
    // null.
    if (player) {
        parts.mediaPlayer = std::move(player);
        mediaPlayer = nullptr;
    }
    if (view) {
        parts.htmlView = std::move(view);
        htmlView = nullptr;
    }
    if (engine) {
        parts.core.speechEngine = std::move(engine);
        voice = nullptr;
    }
    services = std::make_unique<Services>(std::move(parts));
}
