// Services made of fakes: scripted dialogs, a random source that returns given values, a hot
// key that tests trigger themselves, a speech engine that records what it is given.
#pragma once

#include "FakeDialogs.h"
#include "core/HtmlView.h"
#include "core/MediaPlayer.h"
#include "core/Services.h"
#include "platform/Clock.h"
#include "platform/Connectivity.h"
#include "platform/GlobalHotKey.h"
#include "platform/RandomSource.h"
#include "platform/SystemVoice.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class FakeRandom final : public RandomSource {
public:
    // The values between() returns next, in order. A value asked for that nobody scripted,
    // or a scripted one outside the range asked for, fails the test: a draw the test did
    // not foresee is a fault to see, not the lowest student. A test that draws many times
    // without caring whom says so with answerLowestWhenUnscripted().
    void push(int value) { m_values.push_back(value); }
    void answerLowestWhenUnscripted() { m_lowestWhenUnscripted = true; }
    int seeds() const { return m_seeds; }

    struct Range {
        int low;
        int high;
        int seedsBefore; // re-seeds that came before this draw, to check the order
    };
    const std::vector<Range> &ranges() const { return m_ranges; }

    void seedFromClock() override { ++m_seeds; }
    int between(int low, int high) override;

private:
    std::deque<int> m_values;
    std::vector<Range> m_ranges;
    int m_seeds = 0;
    bool m_lowestWhenUnscripted = false;
};

class FakeHotKey final : public GlobalHotKey {
public:
    // The id the next registration returns (0: refused).
    int nextId = 1;
    int registrations = 0;

    std::vector<int> released;

    int registerHotKey(int, char) override {
        ++registrations;
        return nextId;
    }
    void unregisterHotKey(int id) override { released.push_back(id); }
    void press(int id) { emit triggered(id); }
};

class FakeConnectivity final : public Connectivity {
public:
    bool online = false;
    int queries = 0;
    bool isOnline() override {
        ++queries;
        return online;
    }
};

// Records what the media player was asked to do; reports a set length.
class FakeMediaPlayer final : public MediaPlayer {
public:
    int length = 0;
    std::vector<std::string> calls; // "close", "play <path>", "length"

    void close() override { calls.push_back("close"); }
    void openAndPlay(const QString &path) override {
        calls.push_back("play " + path.toStdString());
    }
    int lengthMs() override {
        calls.push_back("length");
        return length;
    }
};

class FakeHtmlView final : public HtmlView {
public:
    std::vector<std::string> addresses; // and "blank" for each blank()
    void setHost(QObject *) override {}
    void navigate(const std::string &address) override { addresses.push_back(address); }
    void blank() override { addresses.push_back("blank"); }
};

// Records the sentences handed to the system speech engine, in order.
class FakeVoice final : public SystemVoice {
public:
    std::vector<QString> selected;
    std::vector<QString> spoken;
    int stops = 0;
    void selectVoice(const QString &name) override { selected.push_back(name); }
    void speakAsync(const QString &text) override { spoken.push_back(text); }
    void stop() override { ++stops; }
};

class FakeAddressOpener final : public AddressOpener {
public:
    std::vector<std::string> opened;
    bool open(const std::string &address) override {
        opened.push_back(address);
        return true;
    }
};

// A clock that shows the time it is set to: by default a day after the ticker's start
// date and before the update notice's.
class FakeClock final : public Clock {
public:
    QDateTime now{QDate(2018, 7, 1), QTime(8, 0)};
    QDateTime localNow() const override { return now; }
};

// Deployment values that point every service at this machine.
DeploymentValues TestDeployment();

struct FakeServices {
    // `player`, `view` and `engine` replace the fake media player, HTML view and speech
    // engine when given.
    explicit FakeServices(DeploymentValues deployment = TestDeployment(),
                          std::unique_ptr<MediaPlayer> player = nullptr,
                          std::unique_ptr<HtmlView> view = nullptr,
                          std::unique_ptr<SystemVoice> engine = nullptr);

    FakeDialogs *dialogs;
    FakeRandom *random;
    FakeHotKey *hotKey;
    FakeConnectivity *connectivity;
    FakeMediaPlayer *mediaPlayer; // null when a real player was given
    FakeHtmlView *htmlView;       // null when a real view was given
    FakeAddressOpener *addressOpener;
    FakeClock *clock;
    FakeVoice *voice; // the speech engine; null when a real one was given
    std::unique_ptr<Services> services;
};
