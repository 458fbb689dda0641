/*
 * Drives FtpClient through whole FTP conversations without a network and checks what it sends,
 * logs, reports and returns. A test lists the server's replies in the order the client will need
 * them. connectScripted puts them in the shared Script and connects, and a ScriptedTransport then
 * feeds them to the client read by read while storing the client's writes in the same Script. The
 * test compares those writes, the progress log and the recorded message boxes with what it
 * expects. The last cases check the helpers that split a remote path and need no client.
 */
#include <QtTest>

#include "helper_recorders.h"
#include "platform/tcptransport.h"
#include "publish/ftpclient.h"
#include "publish/remotepath.h"
#include "testenv.h"

namespace {

// Hands out scripted chunks, one per read, and keeps every write.
struct Script {
    // Replies wait here in order whatever the client sends, so a test must list them in the order
    // of the commands it expects. One command too many or too few shifts the later answers.
    QList<QByteArray> chunks;
    // Read once the chunks are used up, until it gives nothing (a server that goes on).
    std::function<QByteArray()> endless;
    // Counts what was handed to the client, not what it used, so replyLimits can tell how far the
    // client read before it gave up.
    qint64 bytesRead = 0;
    // One entry for each successful write call. The tests compare entries with whole command
    // lines, so they also rely on a command going out in a single write, CR LF included.
    QList<QByteArray> writes;
    bool brokenWrites = false;
    // Set by close and abort alike. It stays set until the test replaces the whole Script, so a
    // closed transport never reports a connection again.
    bool closed = false;
};

// Keeps only a reference to the Script, which belongs to the test object. The test can therefore
// change the script during a connection, as with brokenWrites, and still read the writes after the
// client has closed.
class ScriptedTransport : public ByteTransport {
public:
    explicit ScriptedTransport(Script& script) : script_(script) {}
    bool isConnected() const override { return !script_.closed; }
    qint64 write(const QByteArray& bytes) override {
        // A failed write is not recorded, so writes holds only what a server would have received.
        if (script_.brokenWrites)
            return -1;
        script_.writes.append(bytes);
        return bytes.size();
    }
    bool flush() override { return !script_.brokenWrites; }
    // Never waits: the deadline is ignored and an empty array comes back at once when the script
    // has nothing more. The client has to take that as the end of the connection, which is how the
    // tests play a server that hangs up.
    QByteArray read(qint64 maxSize, QDeadlineTimer) override {
        QByteArray chunk;
        if (!script_.chunks.isEmpty())
            chunk = script_.chunks.takeFirst();
        else if (script_.endless)
            chunk = script_.endless();
        // A chunk is handed over whole and never split to fit, so scripted chunks must stay within
        // the size the client asks for. The endless scripts give at most 512 bytes a time.
        Q_ASSERT(chunk.size() <= maxSize);
        script_.bytesRead += chunk.size();
        return chunk;
    }
    QString localAddress() const override { return "127.0.0.1"; }
    QString peerAddress() const override { return "127.0.0.1"; }
    // Empty because read returns at once, so there is no wait to interrupt.
    void interruptWait() override {}
    void discardIncoming() override {}
    void shutdownSending() override {}
    void close() override { script_.closed = true; }
    void abort() override { script_.closed = true; }

private:
    Script& script_;
};

} // namespace

class TestFtpControl : public QObject {
    Q_OBJECT

    Script script;
    RecordingProgress progress;
    RecordingMessages messages;
    // Declared last so that it is destroyed first: the client holds pointers to progress and
    // messages, and its transport refers to script.
    std::unique_ptr<FtpClient> ftp;

    // A client connected to the script; the greeting is the first chunk.
    bool connectScripted(QList<QByteArray> chunks) {
        // The same test object serves every test function and data row, so the script and both
        // recorders start afresh here. This must come before FTPConnect, which already reads the
        // greeting from the script.
        script = Script();
        script.chunks = std::move(chunks);
        progress = RecordingProgress();
        messages = RecordingMessages();
        ftp = std::make_unique<FtpClient>();
        ftp->setProgressWindow(&progress);
        ftp->setMessageService(&messages);
        // Host, port and the third argument are ignored, so no name is looked up and no socket is
        // opened.
        ftp->setConnector([this](const QString&, quint16, int) -> std::unique_ptr<ByteTransport> {
            return std::make_unique<ScriptedTransport>(script);
        });
        // The greeting is read inside this call, so a test that goes on after a successful connect
        // has its second chunk as the first command's answer.
        return ftp->FTPConnect("server.example", 0);
    }

private slots:
    void initTestCase() { TestEnv::isolate(); }

    // A reply that opens with "220-" goes on until a line starts with "220" and a space. The rows
    // cut such replies at awkward places, because reads need not match lines.
    void greetingFraming_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<bool>("connected");
        QTest::newRow("one line") << QList<QByteArray>{"220 ready\r\n"} << true;
        QTest::newRow("two-line greeting in one chunk")
            << QList<QByteArray>{"220-Welcome\r\n220 ready\r\n"} << true;
        QTest::newRow("two-line greeting split inside a line")
            << QList<QByteArray>{"220-Wel", "come\r\n220 re", "ady\r\n"} << true;
        // The first read ends between CR and LF, so the client must hold the unfinished line and
        // complete it with the next read.
        QTest::newRow("line end split between reads") << QList<QByteArray>{"220 ready\r", "\n"} << true;
        // The middle line holds 220 but starts with a blank, so it must not be taken for the
        // closing line.
        QTest::newRow("continuation line without a code")
            << QList<QByteArray>{"220-Welcome\r\n 220 lines may follow\r\n220 ready\r\n"} << true;
        QTest::newRow("greeting other than 220") << QList<QByteArray>{"421 too many users\r\n"} << false;
        QTest::newRow("connection closed before the greeting") << QList<QByteArray>{} << false;
        // The opening line arrives but the closing one does not. The next read is empty, and half
        // a greeting must not count as a connection.
        QTest::newRow("greeting never completed") << QList<QByteArray>{"220-Welcome\r\n"} << false;
    }
    void greetingFraming() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(bool, connected);
        QCOMPARE(connectScripted(chunks), connected);
        // The state must agree with the result: a refused or broken greeting may not leave a
        // client that calls itself connected.
        QCOMPARE(ftp->IsConnected(), connected);
    }

    // The caller gets the text of the three lines without their codes, joined by single blanks,
    // while the log keeps the lines as they came, with codes and CR LF.
    void multiLineReplyText() {
        QVERIFY(connectScripted({"220 ready\r\n", "230-first\r\n230-second\r\n230 third\r\n"}));
        QString reply;
        QCOMPARE(ftp->FTPSendCommandEx("NOOP", reply), 230);
        QCOMPARE(reply, QString("first second third"));
        QVERIFY(progress.log.endsWith("230-first\r\n230-second\r\n230 third\r\n"));
    }

    void threeDigitLineHasEmptyText() {
        QVERIFY(connectScripted({"220 ready\r\n", "200\r\n"}));
        // Filled beforehand so that a client which leaves the string alone when a reply has no
        // text would fail the comparison.
        QString reply = "x";
        QCOMPARE(ftp->FTPSendCommandEx("NOOP", reply), 200);
        QCOMPARE(reply, QString());
    }

    void linesLeftOverBelongToTheNextReply() {
        // USER and PASS answered in one chunk: the 230 must answer the PASS.
        QVERIFY(
            connectScripted({"220 ready\r\n", "331 password please\r\n230 welcome\r\n", "200 binary\r\n"}));
        QVERIFY(ftp->FTPLogin("user", "pw"));
        // The PASS entry is the proof. Had the 230 been read as the answer to USER, the login
        // would have gone straight on to TYPE I, as in userAcceptedWithoutPassword.
        QCOMPARE(script.writes, (QList<QByteArray>{"USER user\r\n", "PASS pw\r\n", "TYPE I\r\n"}));
    }

    // A 230 to USER completes the login, so no PASS may follow, but binary mode is still
    // requested. The blanks around the user name are trimmed.
    void userAcceptedWithoutPassword() {
        QVERIFY(connectScripted({"220 ready\r\n", "230 come in\r\n", "200 binary\r\n"}));
        QVERIFY(ftp->FTPLogin("  anonymous  ", "unused"));
        QCOMPARE(script.writes, (QList<QByteArray>{"USER anonymous\r\n", "TYPE I\r\n"}));
    }

    void passwordIsSentAsTypedAndNeverLogged() {
        QVERIFY(connectScripted(
            {"220 ready\r\n", "331 password please\r\n", "230 welcome\r\n", "200 binary\r\n"}));
        QVERIFY(ftp->FTPLogin("user", " pass word "));
        // The first blank separates the command from its argument; the second one and the one at
        // the end belong to the password. Unlike the user name it is not trimmed, since blanks may
        // be part of it.
        QCOMPARE(script.writes.value(1), QByteArray("PASS  pass word \r\n"));
        QVERIFY(!progress.log.contains("pass word"));
        QVERIFY(!progress.log.contains("PASS"));
        QVERIFY(!progress.log.contains("USER"));
    }

    void refusedLogin() {
        QVERIFY(connectScripted({"220 ready\r\n", "331 password please\r\n", "530 Login incorrect\r\n"}));
        QVERIFY(!ftp->FTPLogin("user", "wrong"));
        QCOMPARE(script.writes.size(), 2);
    }

    // A server that never ends its reply (here it gives up after 20 MB) ends the
    // connection at the first limit, with a message that says which, and without
    // logging more than the reply limit.
    void replyLimits_data() {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QString>("message");
        // A line has 44 bytes with its CR LF, so 500 of them make 22000 bytes. The line count is
        // therefore reached long before the 65536 bytes of the total limit.
        QTest::newRow("endless continuation lines")
            << QByteArray("220-Welcome to the server of endless lines\r\n")
            << "The server sent a reply of more than 500 lines.  The connection has been closed.";
        // Without a line end the bytes pile up as one line. Sixteen reads of 512 bytes make
        // exactly 8192, and the seventeenth goes over the limit.
        QTest::newRow("huge line without CR LF")
            << QByteArray(512, 'x')
            << "The server sent a reply line of more than 8192 bytes.  The connection has been closed.";
        // A line has 4 + 7000 + 2 = 7006 bytes, below the line limit. Nine make 63054 bytes and
        // the tenth makes 70060, so the total limit is passed with very few lines.
        QTest::newRow("few long lines over the total size")
            << QByteArray("220-") + QByteArray(7000, 'y') + "\r\n"
            << "The server sent a reply of more than 65536 bytes.  The connection has been closed.";
    }
    void replyLimits() {
        QFETCH(QByteArray, pattern);
        QFETCH(QString, message);
        QByteArray stream;
        // Whole patterns are added until at least 64 KB are there, so starting again at the front
        // continues with a fresh line and not in the middle of one.
        while (stream.size() < 64 * 1024)
            stream += pattern;
        // The setup is repeated here because connectScripted clears the script and connects in one
        // call, leaving no moment to install the endless source.
        script = Script();
        progress = RecordingProgress();
        messages = RecordingMessages();
        ftp = std::make_unique<FtpClient>();
        ftp->setProgressWindow(&progress);
        ftp->setMessageService(&messages);
        ftp->setConnector([this, stream](const QString&, quint16, int) -> std::unique_ptr<ByteTransport> {
            // The reading position must survive from call to call. The lambda is not mutable and
            // could not change a plain copy, so it shares a counter on the heap.
            auto offset = std::make_shared<qsizetype>(0);
            script.endless = [this, stream, offset]() -> QByteArray {
                // Ends the stream for a client without limits, so that the test fails on the
                // checks below and does not run forever.
                if (script.bytesRead >= 20 * 1024 * 1024)
                    return {};
                QByteArray chunk = stream.mid(*offset, 512);
                *offset += chunk.size();
                if (*offset >= stream.size())
                    *offset = 0;
                return chunk;
            };
            return std::make_unique<ScriptedTransport>(script);
        });
        QVERIFY(!ftp->FTPConnect("server.example", 0));
        QVERIFY(!ftp->IsConnected());
        // 80 KB leaves room for the largest limit, 64 KB, plus what a last read brings in beyond
        // it.
        QVERIFY2(script.bytesRead < 80 * 1024, qPrintable(QString::number(script.bytesRead)));
        QVERIFY2(progress.log.size() < 80 * 1024, qPrintable(QString::number(progress.log.size())));
        // Comparing the whole list also makes sure that the limit is reported once, with no second
        // box for the lost connection.
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.shown[0].Title, QString("FTP Error"));
    }

    // A 1xx reply is preliminary: the command's answer is the reply after it, and
    // every later command gets its own reply.
    void preliminaryRepliesAreNotFinal() {
        QVERIFY(connectScripted({"120 ready in a moment\r\n", "220 ready\r\n", "151 working on it\r\n",
                                 "250 changed\r\n", "110-MARK 0 = 0\r\n110 MARK 1 = 1\r\n257 made\r\n",
                                 "213 1536\r\n"}));
        QVERIFY(ftp->FTPChangeDir("gallery"));
        QVERIFY(ftp->FTPMakeDir("images"));
        // 1536 / 1024 is 1.5 and the fraction is dropped. The value can only come from the 213, so
        // it also shows that replies and commands are still in step.
        QCOMPARE(ftp->FTPGetFileSizeText("a.jpg"), QString("1KB"));
        QCOMPARE(script.writes, (QList<QByteArray>{"CWD gallery\r\n", "MKD images\r\n", "SIZE a.jpg\r\n"}));
        QVERIFY(progress.log.contains("151 working on it\r\n250 changed\r\n"));
    }

    // The password itself is never sent to the log, also when the server repeats it.
    void passwordInAReplyIsMasked() {
        QVERIFY(connectScripted({"220 ready\r\n", "331 password please\r\n",
                                 "230-Hello tester, your password is Se cret!7\r\n230 Se cret!7Se cret!7\r\n",
                                 "200 binary\r\n", "250 Se cret!7 is a fine folder\r\n"}));
        QVERIFY(ftp->FTPLogin("tester", "Se cret!7"));
        QVERIFY(ftp->FTPChangeDir("x"));
        QVERIFY(!progress.log.contains("Se cret!7"));
        QVERIFY(
            progress.log.contains("230-Hello tester, your password is ********\r\n230 ****************\r\n"));
        QVERIFY(progress.log.contains("250 ******** is a fine folder\r\n"));
    }

    void deletingIsLoggedOnlyWhenSent() {
        QVERIFY(connectScripted({"220 ready\r\n", "250 deleted\r\n"}));
        // The name is refused before anything is sent, so the single 250 in the script is still
        // there for a.jpg.
        QVERIFY(!ftp->FTPDeleteFile("a\nb"));
        QVERIFY(!progress.log.contains("Deleting file"));
        QVERIFY(ftp->FTPDeleteFile("a.jpg"));
        QVERIFY(progress.log.endsWith("Deleting file a.jpg\r\n250 deleted\r\n"));
        ftp->Close();
        QVERIFY(!ftp->FTPDeleteFile("b.jpg"));
        QVERIFY(!progress.log.contains("b.jpg"));
    }

    void binaryRefusedFailsTheLogin() {
        QVERIFY(connectScripted({"220 ready\r\n", "230 welcome\r\n", "504 no binary\r\n"}));
        QVERIFY(!ftp->FTPLogin("user", "pw"));
    }

    void unsafeArgumentsAreNotSent_data() {
        QTest::addColumn<QString>("argument");
        // Sent as it is, the text after the line feed would reach the server as a command of its
        // own and delete a file.
        QTest::newRow("line feed") << QString("a\nDELE index.htm");
        QTest::newRow("carriage return") << QString("a\rDELE index.htm");
        // Put together from parts because a plain literal would end at the NUL.
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b";
    }
    void unsafeArgumentsAreNotSent() {
        QFETCH(QString, argument);
        QVERIFY(connectScripted({"220 ready\r\n", "331 password please\r\n", "250 ok\r\n"}));
        QVERIFY(!ftp->FTPChangeDir(argument));
        QVERIFY(!ftp->FTPDeleteFile(argument));
        // The user name is harmless, so USER goes out and uses up the 331. The password is then
        // refused and no PASS is written.
        QVERIFY(!ftp->FTPLogin("user", argument));
        // A refused argument must not cost the connection: the next valid command still gets its
        // reply.
        QVERIFY(ftp->FTPChangeDir("fine"));
        QCOMPARE(script.writes, (QList<QByteArray>{"USER user\r\n", "CWD fine\r\n"}));
    }

    void closedConnectionDuringACommand() {
        QVERIFY(connectScripted({"220 ready\r\n", "250-partial\r\n"}));
        // Zero stands for no reply at all, as the closing line of the 250 never came. The second
        // command gives zero as well, on a connection already closed.
        QCOMPARE(ftp->FTPSendCommand("CWD x"), 0);
        QVERIFY(!ftp->IsConnected());
        QCOMPARE(ftp->FTPSendCommand("CWD y"), 0);
        QVERIFY(messages.shown.isEmpty());
    }

    void brokenWriteShowsTheTerminatedBox() {
        QVERIFY(connectScripted({"220 ready\r\n"}));
        // Set only after the greeting, so that the connection itself succeeds and the first
        // command is the write that fails.
        script.brokenWrites = true;
        QCOMPARE(ftp->FTPSendCommand("CWD x"), 0);
        QVERIFY(!ftp->IsConnected());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].Text, QString("Connection with the server has been terminated"));
        QCOMPARE(messages.shown[0].Title, QString("FTP Error"));
    }

    // The file is probed by starting a rename. After a 350 the client finishes it with RNTO and
    // the same name, which leaves the file where it was; a 550 means there is no such file and one
    // command is enough.
    void fileExistsIsQuiet_data() {
        QTest::addColumn<QByteArray>("rnfrReply");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("commands");
        QTest::newRow("present") << QByteArray("350 ready for RNTO\r\n") << true << 2;
        QTest::newRow("missing") << QByteArray("550 no such file\r\n") << false << 1;
    }
    void fileExistsIsQuiet() {
        QFETCH(QByteArray, rnfrReply);
        QFETCH(bool, exists);
        QFETCH(int, commands);
        QVERIFY(connectScripted({"220 ready\r\n", rnfrReply, "250 renamed\r\n"}));
        // The greeting is already in the log, so quiet means unchanged here, not empty.
        const QString logBefore = progress.log;
        QCOMPARE(ftp->FTPFileExists("dir/a.jpg"), exists);
        QCOMPARE(progress.log, logBefore);
        QCOMPARE(script.writes.size(), commands);
        // With a missing file only one command was written, so index 1 would be out of range.
        if (exists)
            QCOMPARE(script.writes[1], QByteArray("RNTO dir/a.jpg\r\n"));
    }

    // Sizes are cut down to whole units of 1024, and a refusal or an unreadable number both give
    // "0KB", so the caller cannot tell them from each other.
    void fileSizeText_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("1536 bytes") << QByteArray("213 1536\r\n") << "1KB";
        QTest::newRow("1023 bytes") << QByteArray("213 1023\r\n") << "1023 Bytes";
        QTest::newRow("1048576 bytes") << QByteArray("213 1048576\r\n") << "1MB";
        // 5368709120 is 5 * 1024 * 1024 * 1024. A 32-bit number would overflow and give a wrong
        // text.
        QTest::newRow("5 GB beyond 32 bits") << QByteArray("213 5368709120\r\n") << "5GB";
        QTest::newRow("550") << QByteArray("550 no such file\r\n") << "0KB";
        QTest::newRow("not a number") << QByteArray("213 many\r\n") << "0KB";
    }
    void fileSizeText() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        QVERIFY(connectScripted({"220 ready\r\n", reply}));
        QCOMPARE(ftp->FTPGetFileSizeText("a.jpg"), text);
        QVERIFY(progress.log.contains("Reading file size for a.jpg ... " + QString::fromUtf8(reply)));
    }

    // Slash and backslash both part the levels, and a leading one adds none. Every level gets MKD
    // and then CWD. The 550 to the second MKD does no harm because its CWD succeeds, and one CWD
    // .. per level leads back to the starting folder.
    void createPathWalksDownAndBack() {
        QVERIFY(connectScripted({"220 ready\r\n", "257 made\r\n", "250 in\r\n", "550 exists\r\n",
                                 "250 in\r\n", "250 up\r\n", "250 up\r\n"}));
        QVERIFY(ftp->FTPCreatePath("/gallery\\images"));
        QCOMPARE(script.writes, (QList<QByteArray>{"MKD gallery\r\n", "CWD gallery\r\n", "MKD images\r\n",
                                                   "CWD images\r\n", "CWD ..\r\n", "CWD ..\r\n"}));
        QVERIFY(progress.log.startsWith("220 ready\r\nCreating directory /gallery\\images\r\n257 made\r\n"));
    }

    void createPathStopsWhereALevelCannotBeEntered() {
        QVERIFY(connectScripted(
            {"220 ready\r\n", "257 made\r\n", "250 in\r\n", "550 denied\r\n", "550 no such folder\r\n"}));
        QVERIFY(!ftp->FTPCreatePath("a/b/"));
        // Two commands for each of the two levels and then nothing: when a level cannot be
        // entered, no CWD .. is sent, so the client is left in folder a.
        QCOMPARE(script.writes.size(), 4);
        QCOMPARE(script.writes.last(), QByteArray("CWD b\r\n"));
    }

    // Going up would make folders outside the starting folder, so the path is refused before the
    // first command.
    void createPathRefusesGoingUp() {
        QVERIFY(connectScripted({"220 ready\r\n"}));
        QVERIFY(!ftp->FTPCreatePath("../elsewhere"));
        QVERIFY(script.writes.isEmpty());
    }

    // A path without a single level has nothing to create, which counts as success and sends
    // nothing.
    void createPathOfNothing() {
        QVERIFY(connectScripted({"220 ready\r\n"}));
        QVERIFY(ftp->FTPCreatePath(""));
        QVERIFY(ftp->FTPCreatePath("//"));
        QVERIFY(script.writes.isEmpty());
    }

    // Names as the local file system holds them go out with their own bytes; the log
    // shows them with replacement characters.
    void createPathSendsNamesAsBytes() {
        QVERIFY(connectScripted({"220 ready\r\n", "257 made\r\n", "250 in\r\n", "257 made\r\n", "250 in\r\n",
                                 "250 up\r\n", "250 up\r\n"}));
        // The first name holds a byte above 127 and the second ends in a cut-off UTF-8 sequence. A
        // detour through QString would lose both, so the path has to travel as bytes.
        QVERIFY(ftp->FTPCreatePathBytes("caf\xe9\\\xc4rger\xe2\x82"));
        QCOMPARE(script.writes,
                 (QList<QByteArray>{"MKD caf\xe9\r\n", "CWD caf\xe9\r\n", "MKD \xc4rger\xe2\x82\r\n",
                                    "CWD \xc4rger\xe2\x82\r\n", "CWD ..\r\n", "CWD ..\r\n"}));
        QVERIFY2(progress.log.contains(u"Creating directory caf\uFFFD\\\uFFFDrger\uFFFD\uFFFD\r\n"),
                 qPrintable(progress.log));
        QVERIFY(!ftp->ServerRefusedName());
    }

    // A level the server would not make, and then not enter, was refused by name only
    // when the MKD itself got a 5xx.
    void createPathTellsARefusedName_data() {
        QTest::addColumn<QByteArray>("mkdReply");
        QTest::addColumn<QByteArray>("cwdReply");
        QTest::addColumn<bool>("created");
        QTest::addColumn<bool>("refused");
        QTest::newRow("553 to MKD, 550 to CWD")
            << QByteArray("553 bad name\r\n") << QByteArray("550 none\r\n") << false << true;
        QTest::newRow("501 to MKD, 550 to CWD")
            << QByteArray("501 bad bytes\r\n") << QByteArray("550 none\r\n") << false << true;
        QTest::newRow("made, but CWD refused")
            << QByteArray("257 made\r\n") << QByteArray("550 denied\r\n") << false << false;
        // A 550 to MKD alone says little, as many servers give it for an existing folder. Only the
        // CWD that follows decides whether the level can be used.
        QTest::newRow("550 to MKD for a folder already there")
            << QByteArray("550 exists\r\n") << QByteArray("250 in\r\n") << true << false;
    }
    void createPathTellsARefusedName() {
        QFETCH(QByteArray, mkdReply);
        QFETCH(QByteArray, cwdReply);
        QFETCH(bool, created);
        QFETCH(bool, refused);
        // The last reply answers the CWD .. and is used only in the row where the folder can be
        // entered.
        QVERIFY(connectScripted({"220 ready\r\n", mkdReply, cwdReply, "250 up\r\n"}));
        QCOMPARE(ftp->FTPCreatePathBytes("\xc4rger"), created);
        QCOMPARE(ftp->ServerRefusedName(), refused);
    }

    void unsafeBytesAreNotSent_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("line feed") << QByteArray("caf\xe9\nDELE index.htm");
        QTest::newRow("carriage return") << QByteArray("caf\xe9\rDELE index.htm");
        // The length is given because the constructor would otherwise stop at the NUL: four bytes
        // for the name, the NUL and the b make 6.
        QTest::newRow("NUL") << QByteArray("caf\xe9\0b", 6);
    }
    void unsafeBytesAreNotSent() {
        QFETCH(QByteArray, path);
        QVERIFY(connectScripted({"220 ready\r\n", "250 ok\r\n"}));
        QVERIFY(!ftp->FTPCreatePathBytes(path));
        // Not even an MKD for a harmless part of the path may have gone out.
        QVERIFY(script.writes.isEmpty());
    }

    // The folder comes back with forward slashes, no leading slash and a closing one, so folder
    // and name can simply be joined. Without a folder it is empty, and a path ending in a slash
    // has an empty name.
    void remotePaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("folder and file with a backslash") << "gallery\\index.htm"
                                                          << "gallery/"
                                                          << "index.htm";
        QTest::newRow("bare file name") << "index.htm"
                                        << ""
                                        << "index.htm";
        QTest::newRow("leading slash dropped") << "/index.htm"
                                               << ""
                                               << "index.htm";
        QTest::newRow("two levels") << "/www/gallery/index.htm"
                                    << "www/gallery/"
                                    << "index.htm";
        QTest::newRow("folder only") << "www/gallery/"
                                     << "www/gallery/"
                                     << "";
    }
    void remotePaths() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QCOMPARE(GetRemoteFolder(path), folder);
        QCOMPARE(GetRemoteFileName(path), name);
    }
};

// Runs without a GUI application, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestFtpControl)
#include "tst_ftpcontrol.moc"
