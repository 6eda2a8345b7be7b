// SPDX-FileCopyrightText: 2026 The vellumo authors
// SPDX-License-Identifier: MIT

#include "FeedSigning.h"
#include "update/Ed25519PublicKey.h"
#include "update/SignatureCheck.h"
#include "update/UpdateFeed.h"
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vellumo;
using namespace vellumo::test;

class TestUpdateFeed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAGoodFeed()
    {
        QByteArray json = sampleFeed;
        json.replace("\"format\"", "\"later\": {\"a\": [1]}, \"format\"");
        json.replace("2027-05-31", "2026-11-21"); // valid to the end of that day
        const auto feed = read(maintainer_.signedFeed(json));
        QVERIFY(feed.isOk());
        QCOMPARE(feed.value().version.toString(), u"0.2.0~rc1-1"_s);
        QCOMPARE(feed.value().date, QDate(2026, 11, 20));
        QCOMPARE(feed.value().englishNotes, u"Two <b>news</b>.\nAnd more."_s);
        QCOMPARE(feed.value().chineseNotes, u"两条新闻。"_s);
        QCOMPARE(feed.value().page, QUrl(u"https://vellumo.app/download?from=feed"_s));
    }

    void refusesBadEnvelopes()
    {
        const QByteArray good = maintainer_.signedFeed(sampleFeed);
        const QByteArray signature = maintainer_.signature(sampleFeed);
        QByteArray flipped = good;
        flipped[30] = flipped[30] == 'A' ? 'B' : 'A';
        QByteArray rewritten = signature; // decodes to the same bytes, loosely read
        ++rewritten[85];
        const QByteArray unsignedOne(64, '\0');
        const QByteArray cases[] = {
            {},
            sampleFeed,
            Maintainer().signedFeed(sampleFeed),
            flipped,
            "vellumo-signed-feed " + unsignedOne.toBase64() + '\n' + sampleFeed,
            good.chopped(1),
            good.first(60),
            good.first(good.indexOf('\n') + 1),
            good + '\n',
            '\n' + good,
            "\xEF\xBB\xBF" + good,
            QByteArray(good).replace("0.2.0", "0.3.0"),
            QByteArray(good).replace('\n', "\r\n"),
            "vellumo-signed-feed " + signature + ' ' + sampleFeed,
            "vellumo-signed-feed " + signature.chopped(2) + '\n' + sampleFeed,
            "vellumo-signed-feed " + signature.chopped(2) + "\n\n\n" + sampleFeed,
            "vellumo-signed-feed " + rewritten + '\n' + sampleFeed,
            maintainer_.signedFeed(sampleFeed + QByteArray(2 << 20, ' ')),
            maintainer_.signedFeed({}),
        };
        for (const QByteArray &document : cases) {
            const auto feed = read(document);
            QVERIFY2(!feed.isOk() && feed.error() == FeedFault::Unsigned, document.left(200));
        }

        const QByteArray key = maintainer_.publicKey();
        for (const QByteArray &bad : {QByteArray(), key.chopped(4), key + "AAAA", ' ' + key}) {
            QVERIFY2(!Ed25519PublicKey::fromBase64(bad), bad);
        }
    }

    void refusesBadContents()
    {
        const struct {
            const char *part;
            QByteArray instead;
            FeedFault fault = FeedFault::Malformed;
        } cases[] = {
            {"app.vellumo.Vellumo", "app.vellumo.Other", FeedFault::Foreign},
            {"\"app.vellumo.Vellumo\"", "7", FeedFault::Foreign},
            {"\"format\": 1", "\"format\": 2"},
            {"\"format\": 1", "\"format\": 1.5"},
            {"\"format\": 1,", ""},
            {"\"0.2.0~rc1-1\"", "null"},
            {"0.2.0~rc1-1", "0.2.0 "},
            {"\"version\"", "\"version\": \"0.1.0\", \"version\""},
            {"\"en\"", "\"zh\": \"\", \"en\""},
            {"2026-11-20", "2026-02-30"},
            {"2026-11-20", "2026-11- 2"},
            {"2027-05-31", "never"},
            {"2027-05-31", "2026-11-20", FeedFault::Expired},
            {"{\"en\": \"Two <b>news</b>.\\nAnd more.\", \"zh\": \"两条新闻。\"}", "\"text\""},
            {"\"zh\": \"两条新闻。\"", "\"zh\": [\"a\"]"},
            {", \"zh\": \"两条新闻。\"", ""},
            {"And more.", QByteArray(17 * 1024, 'a')},
            {"And more.", "\\uD800"},
            {"And more.", "\xFF"},
            {"https://vellumo.app/download", "http://vellumo.app/download"},
            {"https://vellumo.app/download", "file:///etc/passwd"},
            {"https://vellumo.app/download", "javascript:alert(1)//"},
            {"https://vellumo.app/download", "https:///download"},
            {"https://vellumo.app/download", "https://user:word@vellumo.app/"},
            {"https://vellumo.app/download", "https://vellumo.app/a b"},
            {"?from=feed", QByteArray("?") + QByteArray(3000, 'a')},
            {"\"page\"", "\"page\": \"https://other.example\", \"page\""},
            {"\"product\"", "\"deep\": " + QByteArray(20000, '[') + ", \"product\""},
            {"{\"product\"", "[{\"product\""},
            {"from=feed\"}", "from=feed\"} {}"},
        };
        for (const auto &[part, instead, fault] : cases) {
            QCOMPARE(sampleFeed.count(part), 1);
            const auto feed =
                read(maintainer_.signedFeed(QByteArray(sampleFeed).replace(part, instead)));
            QVERIFY2(!feed.isOk() && feed.error() == fault, part + (" -> " + instead.left(80)));
        }
    }

    void scriptMakesWhatIsRead()
    {
        if (QStandardPaths::findExecutable(u"openssl"_s).isEmpty()) {
            QSKIP("the openssl command line is not installed");
        }
        const QTemporaryDir folder;
        const QString secret = folder.filePath(u"key.pem"_s);
        const QString json = folder.filePath(u"feed.json"_s);
        QFile file(json);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sampleFeed);
        file.close();
        const auto output = [](const QString &program, const QStringList &arguments) {
            QProcess process;
            process.start(program, arguments);
            return process.waitForFinished() && process.exitCode() == 0
                ? process.readAllStandardOutput()
                : QByteArray();
        };
        output(u"openssl"_s, {u"genpkey"_s, u"-algorithm"_s, u"ed25519"_s, u"-out"_s, secret});
        const QString script = QStringLiteral(VELLUMO_SIGN_FEED);
        const auto key =
            Ed25519PublicKey::fromBase64(output(script, {u"--public-key"_s, secret}).trimmed());
        QVERIFY(key);
        QVERIFY(
            UpdateFeed::fromSigned(output(script, {secret, json}), *key, check_, today_).isOk());
    }

    void ordersVersions()
    {
        const QStringList ascending =
            u"0~~ < 0~~a < 0~ < 0 = 0-0 = 00 = 0:0 = 000:0 < 0.1.0~rc1 < 0.1.0~rc1-1 < 0.1.0~rc2 "
            "< 0.1.0 = 0.01.000 < 0.1.0-1~bpo12 < 0.1.0-1 = 0.1.0-01 < 0.1.0-1+b1 < 0.1.0-10 < "
            "0.1.0a "
            "< 0.1.0+git < 0.1.0-1-1 < 0.1.0.1 < 0.1.9 < 0.1.10 < 0.9 < 0.10 < 1.0Z < 1.0a "
            "< 18446744073709551616 < 18446744073709551617 < 1:0.1 < 1:0.1:2 < 2:0 < 10:0"_s.split(
                u' ');
        const QString dpkg = QStandardPaths::findExecutable(u"dpkg"_s);
        const auto version = [&ascending](qsizetype i) {
            return DebianVersion::fromString(ascending[i]).value();
        };
        for (qsizetype i = 0; i < ascending.size(); i += 2) {
            bool isLess = false; // whether any "<" is between the two
            for (qsizetype j = i; j < ascending.size(); j += 2) {
                isLess = isLess || (j > i && ascending[j - 1] == u"<"_s);
                const QString pair = ascending[i] + u' ' + ascending[j];
                QVERIFY2((version(i) < version(j)) == isLess, qPrintable(pair));
                QVERIFY2((version(j) > version(i)) == isLess, qPrintable(pair));
                // dpkg reckons with small numbers
                if (j == i + 2 && !dpkg.isEmpty() && ascending[j].size() < 20) {
                    const QStringList question = {u"--compare-versions"_s, ascending[i],
                                                  isLess ? u"lt"_s : u"eq"_s, ascending[j]};
                    QVERIFY2(QProcess::execute(dpkg, question) == 0, qPrintable(pair));
                }
            }
        }
        for (const auto &text : {u""_s, u" 1"_s, u"1 "_s, u"v1.0"_s, u"1.0-"_s, u":1"_s, u"1:"_s,
                                 u"a:1"_s, u"1:-1"_s, u"1.0_1"_s, u"1.0\n"_s, u"1.0\u0661"_s,
                                 u"-1"_s, u"1234567890:1"_s, QString(65, u'1')}) {
            QVERIFY2(!DebianVersion::fromString(text), qPrintable(text));
        }
    }

private:
    [[nodiscard]] Result<UpdateFeed, FeedFault> read(const QByteArray &document) const
    {
        return UpdateFeed::fromSigned(document, key_, check_, today_);
    }

    Maintainer maintainer_;
    SignatureCheck check_{QStringLiteral(VELLUMO_SIGNATURE_MODULE)};
    Ed25519PublicKey key_ = *Ed25519PublicKey::fromBase64(maintainer_.publicKey());
    QDate today_{2026, 11, 21};
};

QTEST_GUILESS_MAIN(TestUpdateFeed)
#include "test_update_feed.moc"
