// The database layer: the start checks and what each failure shows, recovery and restore
// from the backup, when the backup is taken, the page itself, the statement runner's two
// failure classes and the general statement builders.
#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Main.h"
#include "ServiceTestSupport.h"
#include "TestSupport.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "storage/File.h"
#include "storage/SqlConnection.h"
#include "storage/SqlError.h"
#include "system/MySqlLite.h"
#include "system/OneSQL.h"

namespace {

#ifdef NDEBUG
// Follows the same macro that decides whether asserts are compiled in, so the tests can expect
// isDebug to be its opposite.
constexpr bool IS_RELEASE = true;
#else
constexpr bool IS_RELEASE = false;
#endif

namespace fs = std::filesystem;
using rt::Value;

// The first two steps are the same on the page for a damaged save and on the one for a damaged
// master, so both expectations share them.
const std::string STEPS =
    "<br> 【手順その１】<br>アプリを再起動してください。<br>"
    "<br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>端末の電源を再起動し、アプリを起動して"
    "ください。<br>";

// The expected page is spelled out here and not taken from OneSQL, so a change of wording there
// shows up as a failure.
std::string saveDataFailPage(int code, const std::string& date) {
    return "<br> エラーコード：" + std::to_string(code) + "\u3000\tセーブデータの読み込みに失敗しました。<br>下記の手順を実施"
           "して下さい。<br>" + STEPS +
           "<br> 【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>バックアップデータを使用します。<br>"
           "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" + date +
           "】 までのデータになります。以降のデータは消失します。<br><br>※ボタンを押した後は、<br>画面が切り替わるまで"
           "しばらくお待ちください。";
}

// A fixed local time and its page text.
std::time_t backupTime() {
    std::tm t{};
    // The year counts from 1900 and the month from 0, so 2 means March. With tm_isdst at -1,
    // mktime works out daylight saving itself and the local hour stays 7 in whatever time zone the
    // test runs.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 4;
    t.tm_sec = 9;
    t.tm_isdst = -1;
    return std::mktime(&t);
}
const char* const BACKUP_DATE = "2024年3月5日 7時4分9秒";

// Sets the modification time that decides whether a database is newer than its backup. Writing a
// file renews its time, so this has to come after the last write.
void setTime(const fs::path& p, std::time_t t) {
    timeval times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimes(p.c_str(), times), 0);
}

// Replaces the whole content. The stream is a temporary and closes at the end of the statement, so
// the file is complete when the next line runs.
void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether this process still holds a file of that name open.
bool heldOpen(const std::string& name) {
    // Linux lists the open descriptors of a process here as links to their files. Without that
    // folder the answer is false, so one test first asserts that a file is seen as open.
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return false;
    bool found = false;
    while (dirent* entry = ::readdir(dir)) {
        // The error code form does not throw for an entry that is no readable link; such an entry
        // is passed over.
        std::error_code ec;
        fs::path target = fs::read_symlink(fs::path("/proc/self/fd") / entry->d_name, ec);
        // The name is matched as a prefix, so "pomla2DB" covers the database, its backup and the
        // journal files beside them.
        if (!ec && target.filename().string().rfind(name, 0) == 0) found = true;
    }
    ::closedir(dir);
    return found;
}

// Overwrites the page that holds a table or an index of a save with garbage, leaving the
// file's header intact, and moves the header's change counter on so that open connections
// read the page again: damage that opening the file does not see.
void damagePageOf(const fs::path& file, const std::string& object) {
    std::int64_t page = 0, pageSize = 0;
    {
        rt::SqlConnection c(file, rt::SqlConnection::Mode::ReadOnly);
        // The catalogue gives the first page of a table or index. The index behind a key column
        // has a generated name such as sqlite_autoindex_etc_data_pomla2_1.
        auto rows = c.query("SELECT rootpage FROM sqlite_master WHERE name = ?", Value::makeArray({Value(object)}));
        ASSERT_EQ(rows.size(), 1u) << object;
        page = rows[0].get("rootpage").toInt();
        pageSize = c.query("PRAGMA page_size")[0].get("page_size").toInt();
    }
    // Page 1 holds the file header and the catalogue; overwriting it would be damage that opening
    // the file does notice.
    ASSERT_GT(page, 1);
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Pages count from 1, so page 3 of a file with 4096-byte pages starts at byte 8192.
    f.seekp((page - 1) * pageSize);
    f.write(std::string(std::size_t(pageSize), '\xff').data(), pageSize);
    unsigned char counter[4];
    // The change counter is a four-byte number at offset 24 with its lowest byte last. Raising
    // that byte is enough, since only a different value is needed, and a wrap from 255 to 0 still
    // differs. A seek is also required between writing and reading on one file stream.
    f.seekg(24);
    f.read(reinterpret_cast<char*>(counter), 4);
    ++counter[3];
    f.seekp(24);
    f.write(reinterpret_cast<const char*>(counter), 4);
}

// Gives "ok" for a sound file. Otherwise it gives the first finding or, if the file cannot be
// queried at all, the error's text, so a comparison fails with a readable reason.
std::string integrityOf(const fs::path& file) {
    try {
        rt::SqlConnection c(file, rt::SqlConnection::Mode::ReadOnly);
        return c.query("PRAGMA integrity_check")[0].get("integrity_check").toString();
    } catch (const rt::SqlError& e) {
        return e.fullText();
    }
}

// Runs `body` in a child process as an unprivileged user, since root writes into read-only
// folders; gives back what `body` returned.
std::string asUnprivileged(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    // The child gets a copy of the memory, so the stores and the profile it sets do not touch the
    // parent. Only the text sent through the pipe comes back.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        constexpr uid_t NOBODY = 65534;
        // The group is given up before the user, because after leaving root the process may no
        // longer change its group. When the tests do not run as root, the user stays as it is.
        if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) ::_exit(2);
        std::string out = body();
        // The child ends through _exit, which skips destructors and exit handlers; otherwise it
        // would also tear down objects, such as the temporary folders, that the parent still uses.
        if (::write(fds[1], out.data(), out.size()) < 0) ::_exit(3);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    // Reading runs until the child closes its end, which works only because the parent closed its
    // own write end. It comes before waitpid, since a child blocked on a full pipe would never
    // exit.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that failed to drop its rights, failed to write or crashed yields this text, which
    // does not match an expected page.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "the child failed";
}

// The members are public because the case functions reach them through a plain OneSQLTest
// reference, which protected access from the derived test classes would not allow.
class OneSQLTest : public rt::test::PlayerTest {
public:
    void SetUp() override {
        PlayerTest::SetUp();
        fresh();
        main = std::make_shared<Main>(Main::Bare{});
        player->setDocument(main);
    }
    void TearDown() override {
        MySqlLite::forgetAll();
        rt::File::resetSettings();
        rt::Capabilities::reset();
        rt::NativeApplication::reset();
        main.reset();
        PlayerTest::TearDown();
    }

    // New folders, the desktop profile and plenty of space.
    void fresh() {
        // The stores are dropped before the folders are replaced, since assigning a new TempFolder
        // destroys the old one. The document is kept, so tests can call this between their cases.
        MySqlLite::forgetAll();
        rt::File::resetSettings();
        rt::Capabilities::reset();
        rt::NativeApplication::reset();
        storage = std::make_unique<testsupport::TempFolder>();
        app = std::make_unique<testsupport::TempFolder>();
        rt::File::setStorageFolder(storage->path());
        rt::File::setAppFolder(app->path());
        rt::File::setFaults({.freeSpace = 1'000'000'000});
    }

    // The database and its backup lie side by side in the storage folder, while the master is
    // looked for in the application folder.
    fs::path db() const { return storage->path() / "pomla2DB.db"; }
    fs::path backup() const { return storage->path() / "pomla2DB_BACKUP.db"; }
    fs::path master() const { return app->path() / "pomla2DB_Master.db"; }

    // One small table makes a valid master. It is copied nowhere unless a start lists it.
    void makeMaster() {
        rt::SqlConnection c(master(), rt::SqlConnection::Mode::ReadWriteCreate);
        c.exec("CREATE TABLE t (a TEXT)");
    }
    // A backup holding ini = 1 (dated BACKUP_DATE) and a database file that is no database,
    // `dbAge` seconds newer than the backup.
    void damagedDatabase(int dbAge) {
        auto so = MySqlLite::getLocal("pomla2");
        so->data.set("ini", 1);
        so->flush();
        // The stores are closed first, so the copy below takes a finished file.
        MySqlLite::forgetAll();
        fs::copy_file(db(), backup(), fs::copy_options::overwrite_existing);
        writeBytes(db(), std::string(4096, 'x'));
        // Both times are set last, because the copy and the overwrite have just renewed them. A
        // positive dbAge makes the damaged file the newer one, and that stops the automatic
        // recovery.
        setTime(backup(), backupTime());
        setTime(db(), backupTime() + dbAge);
    }
    // A save with progress in both stores, and a backup taken of it, both dated BACKUP_DATE.
    void savedProgress() {
        // The pomla2 store is opened first so that the file gets the name db() expects; the second
        // store adds its table to the same file.
        auto so = MySqlLite::getLocal("pomla2");
        so->data.set("ini", 1);
        so->flush();
        auto save = MySqlLite::getLocal("pomla_data");
        save->data.set("_stageClearNum", 3);
        save->flush();
        MySqlLite::forgetAll();
        fs::copy_file(db(), backup(), fs::copy_options::overwrite_existing);
        setTime(backup(), backupTime());
        setTime(db(), backupTime());
    }
    // The stores of a start, as the application object and the save state open them.
    std::pair<std::shared_ptr<MySqlLite>, std::shared_ptr<MySqlLite>> start() {
        // The order matters: the first store names the database, runs the start checks and decides
        // whether the second one finds an error state.
        auto so = MySqlLite::getLocal("pomla2");
        return {so, MySqlLite::getLocal("pomla_data")};
    }
    // Files of the storage folder other than the database and the backup.
    std::vector<std::string> keptAside() const {
        // Shows the renamed damaged files and also any stray file a start might leave. The names
        // are sorted because a folder lists its entries in no fixed order.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(storage->path())) {
            std::string name = entry.path().filename().string();
            if (name != "pomla2DB.db" && name != "pomla2DB_BACKUP.db") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string storedIni() {
        rt::SqlConnection c(db(), rt::SqlConnection::Mode::ReadOnly);
        auto rows = c.query("SELECT value FROM etc_data_pomla2 WHERE key = 'ini'");
        return rows.empty() ? "" : rows[0].get("value").toString();
    }
    // Presses and releases at the middle of the object's box on the stage. The input goes through
    // the normal hit test, so a hidden button or one covered by something else does not receive
    // it.
    void tap(rt::DisplayObject& obj) {
        auto box = obj.getBounds(&player->stage());
        double x = box.x + box.width / 2, y = box.y + box.height / 2;
        player->pointerDown(x, y);
        player->pointerUp(x, y);
    }

    std::unique_ptr<testsupport::TempFolder> storage, app;
    std::shared_ptr<Main> main;
};

TEST_F(OneSQLTest, EachStartCheckShowsItsPageAndLeavesTheErrorState) {
    // One row describes a start: what the folders hold, the profile and the free space, then what
    // the page, the button, the loaded value and the files must look like.
    struct Case {
        const char* name;
        const char* profile;
        std::uint64_t freeSpace;
        std::function<void(OneSQLTest&)> arrange;
        std::string page;    // empty: no page
        std::string button;  // empty: none
        // 0 where the start went through and 4 where it stopped with a page.
        int state;
        std::string ini;  // what the app store loads
        // The space check and the check for a missing master stop before a database is created, so
        // these cases leave no file. With a damaged master the file is there already.
        bool databaseMade;
        // Only the external storage case sets this; for the others an empty text is passed on.
        std::string sdFolder = "";
    };
    auto none = [](OneSQLTest&) {};
    auto withMaster = [](OneSQLTest& t) { t.makeMaster(); };
    const std::string restore = "バックアップデータを使う";
    // The limits are tested on both sides. Exactly 50,000,000 free bytes pass and 49,999,999 do
    // not. A damaged database ten seconds newer than its backup may hold progress the backup
    // lacks, so the start asks; at the same age or older it is replaced without a question.
    std::vector<Case> cases = {
        {"exactly 50,000,000 bytes free", "windows", 50'000'000, none, "", "", 0, "", true},
        {"one byte less", "windows", 49'999'999, none,
         "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：49,999,999 byte", "", 4, "", false},
        {"no master on iOS", "ios", 1'000'000'000, none, "マスターデータが存在しません", "", 4, "", false},
        {"no master on Android", "android", 1'000'000'000, none, "マスターデータが存在しません", "", 4, "", false},
        {"no master on Windows: made", "windows", 1'000'000'000, none, "", "", 0, "", true},
        {"master on iOS", "ios", 1'000'000'000, withMaster, "", "", 0, "", true},
        {"damaged master", "ios", 1'000'000'000, [](OneSQLTest& t) { writeBytes(t.master(), std::string(4096, 'm')); },
         "<br> エラーコード：3\u3000マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + STEPS,
         "", 4, "", true},
        {"damaged database newer than the backup", "windows", 1'000'000'000,
         [](OneSQLTest& t) { t.damagedDatabase(10); }, saveDataFailPage(1, BACKUP_DATE), restore, 4, "", true},
        {"damaged database as old as the backup: recovered", "windows", 1'000'000'000,
         [](OneSQLTest& t) { t.damagedDatabase(0); }, "", "", 0, "1", true},
        {"damaged database older than the backup: recovered", "windows", 1'000'000'000,
         [](OneSQLTest& t) { t.damagedDatabase(-10); }, "", "", 0, "1", true},
        {"damaged backup too: both kept aside, a fresh save", "windows", 1'000'000'000,
         [](OneSQLTest& t) {
             t.damagedDatabase(0);
             writeBytes(t.backup(), std::string(4096, 'b'));
             // Writing the garbage renewed the backup's time, so both files are set to the same
             // age again.
             setTime(t.backup(), backupTime());
             setTime(t.db(), backupTime());
         },
         "", "", 0, "", true},
        {"Android external storage without its database", "android", 1'000'000'000,
         [](OneSQLTest& t) {
             t.makeMaster();
             fs::create_directories(t.app->path() / "sd");
             t.damagedDatabase(0);
             // The backup in the device's own storage stays, while the database is gone there and
             // was never created in the external folder.
             fs::remove(t.db());
         },
         "SDカードにデータが存在していませんが、本体にバックアップデータが存在します。<br>バックアップデータを使用する"
         "場合はボタンを押してください<br>バックアップファイルの最終更新日時" + std::string(BACKUP_DATE),
         "バックアップデータをSDカードにコピー", 4, "", false, "sd"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.arrange(*this);
        // The profile and the free space are set after the arrangement, because arranging may open
        // a store itself and needs the normal conditions for that.
        rt::Capabilities::setProfile(c.profile);
        rt::File::setFaults({.freeSpace = c.freeSpace});
        std::string sd = c.sdFolder.empty() ? "" : (app->path() / c.sdFolder).string();
        // The third argument is the external folder and the missing second one means that no
        // master tables are to be copied.
        auto so = MySqlLite::getLocal("pomla2", std::nullopt, sd);
        auto layer = so->oneSQL;

        EXPECT_EQ(layer->openErrFlg, c.state);
        EXPECT_EQ(layer->mc->visible(), !c.page.empty());
        if (!c.page.empty()) {
            EXPECT_EQ(layer->textF->htmlText(), c.page);
            EXPECT_EQ(layer->mc->parent(), main.get());
        }
        EXPECT_EQ(layer->errBtn->visible(), !c.button.empty());
        if (!c.button.empty()) {
            EXPECT_EQ(layer->errBtnText->htmlText(), c.button);
        }
        // A key that was not loaded reads as undefined, which turns into this text.
        EXPECT_EQ(so->data.get("ini").toString(), c.ini.empty() ? "undefined" : c.ini);
        EXPECT_EQ(fs::exists(db()), c.databaseMade);
        // Only one case has the capitalised word in its name, the one where a missing master must
        // be created.
        if (std::string(c.name).find("Windows") != std::string::npos) {
            EXPECT_TRUE(fs::exists(master()));
        }
        if (!c.sdFolder.empty()) {
            // Its button copies the backup to the external folder.
            tap(*layer->errBtn);
            // The external folder was empty before the tap, so equal bytes prove that the button
            // made the copy.
            EXPECT_EQ(readBytes(sd + "/pomla2DB.db"), readBytes(backup()));
        }
    }
}

TEST_F(OneSQLTest, AMissingOrEmptySaveIsRestoredFromItsBackup) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "missing");
        fresh();
        savedProgress();
        std::string kept = readBytes(backup());
        fs::remove(db());
        // SQLite opens a file of zero bytes as a valid empty database, so without a check of its
        // own this start would look like a first one and the progress would seem lost.
        if (empty) writeBytes(db(), "");
        auto [so, save] = start();
        EXPECT_FALSE(so->isError()) << so->oneSQL->textF->htmlText();
        EXPECT_EQ(so->data.get("ini").toString(), "1");
        EXPECT_EQ(save->data.get("_stageClearNum").toString(), "3");
        // The backup must come through unchanged; a start that saved its empty state first would
        // have destroyed the only copy.
        EXPECT_TRUE(readBytes(backup()) == kept);
    }
}

TEST_F(OneSQLTest, DamageInsideTheFileIsFoundAtStartAndNeverReachesTheBackup) {
    struct Case {
        const char* object;  // the table or index whose page is damaged
        int dbAge;           // seconds the damaged file is newer than the backup
        bool recovered;      // automatic recovery, else the page with the restore button
    };
    // A table page and an index page are damaged in turn, since reading the rows in table order
    // may not touch the index. The age decides again: 10 seconds newer shows the page, the same
    // age or older recovers.
    std::vector<Case> cases = {
        {"etc_data_pomla_data", 10, false},
        {"sqlite_autoindex_etc_data_pomla2_1", 10, false},
        {"etc_data_pomla_data", 0, true},
        {"sqlite_autoindex_etc_data_pomla2_1", -10, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + std::to_string(c.dbAge));
        fresh();
        savedProgress();
        std::string good = readBytes(backup());
        damagePageOf(db(), c.object);
        // The damage was a write and renewed the file's time, so the age is set afterwards.
        setTime(db(), backupTime() + c.dbAge);
        std::string damaged = readBytes(db());
        auto [so, save] = start();
        EXPECT_TRUE(readBytes(backup()) == good);
        if (c.recovered) {
            EXPECT_FALSE(so->isError()) << so->oneSQL->textF->htmlText();
            EXPECT_EQ(so->data.get("ini").toString(), "1");
            EXPECT_EQ(save->data.get("_stageClearNum").toString(), "3");
            EXPECT_EQ(integrityOf(db()), "ok");
        } else {
            EXPECT_EQ(so->oneSQL->textF->htmlText(), saveDataFailPage(1, BACKUP_DATE));
            ASSERT_TRUE(so->oneSQL->errBtn->visible());
            tap(*so->oneSQL->errBtn);
            // The restored database equals the backup byte for byte.
            EXPECT_TRUE(readBytes(db()) == good);
        }
        // The damaged file is kept, renamed.
        ASSERT_EQ(keptAside(), std::vector<std::string>{"pomla2DB_DAMAGED1.db"});
        EXPECT_TRUE(readBytes(storage->path() / "pomla2DB_DAMAGED1.db") == damaged);
    }
}

TEST_F(OneSQLTest, DamageFoundDuringTheRunOffersTheBackupAndIsNeverCopiedOverIt) {
    savedProgress();
    auto [so, save] = start();
    ASSERT_FALSE(so->isError());
    std::string good = readBytes(backup());
    // The connections are open at this point; the raised change counter makes them read the
    // damaged page at their next access.
    damagePageOf(db(), "etc_data_pomla2");
    // Suspend refreshes the backup after a write; this copy would fail the check.
    save->data.set("_stageClearNum", 4);
    save->flush();
    // The write to the other, undamaged table has marked the backup as out of date, so the suspend
    // tries to renew it. One tick lets that work run, and the old backup must stay because the new
    // copy is damaged.
    rt::NativeApplication::instance().postDeactivate();
    ticks(1);
    EXPECT_TRUE(readBytes(backup()) == good);
    // The next write meets the damage.
    so->data.set("ini", 2);
    so->flush();
    // The date is taken from the backup as it is now, so the check holds whether or not the start
    // renewed the file.
    EXPECT_EQ(so->oneSQL->textF->htmlText(), saveDataFailPage(1, OneSQL::fileDateToString(rt::File(backup()))));
    EXPECT_TRUE(so->oneSQL->errBtn->visible());
    EXPECT_TRUE(readBytes(backup()) == good);

    // With a backup that cannot restore, the page offers no backup and names no date.
    fresh();
    savedProgress();
    // After fresh() the two pointers still hold the old stores; this assignment replaces them with
    // those of the new folders.
    std::tie(so, save) = start();
    damagePageOf(db(), "etc_data_pomla2");
    damagePageOf(backup(), "etc_data_pomla2");
    so->data.set("ini", 2);
    so->flush();
    // Without a date the builder leaves out the third step, so the page says nothing of a backup.
    EXPECT_EQ(so->oneSQL->textF->htmlText(), OneSQL::saveDataFailText(1, std::nullopt));
    EXPECT_EQ(so->oneSQL->textF->htmlText().find("バックアップ"), std::string::npos);
    EXPECT_FALSE(so->oneSQL->errBtn->visible());
}

TEST_F(OneSQLTest, WithoutASoundBackupTheDamagedFilesAreKeptAsideAndAFreshSaveStarts) {
    struct Case {
        const char* name;
        std::function<void(OneSQLTest&)> arrange;
        // In sorted order, as keptAside gives them.
        std::vector<std::string> aside;
    };
    auto damagedDb = [](OneSQLTest& t) { writeBytes(t.db(), std::string(4096, 'x')); };
    std::vector<Case> cases = {
        {"both damaged",
         [&](OneSQLTest& t) {
             damagedDb(t);
             writeBytes(t.backup(), std::string(4096, 'b'));
         },
         {"pomla2DB_BACKUP_DAMAGED1.db", "pomla2DB_DAMAGED1.db"}},
        {"damaged, no backup", [&](OneSQLTest& t) { damagedDb(t); }, {"pomla2DB_DAMAGED1.db"}},
        {"damage inside, backup damaged",
         [&](OneSQLTest& t) {
             // Both files come from a real save and get past opening; only the deeper check of the
             // content finds this damage.
             t.savedProgress();
             damagePageOf(t.db(), "etc_data_pomla_data");
             damagePageOf(t.backup(), "etc_data_pomla_data");
         },
         {"pomla2DB_BACKUP_DAMAGED1.db", "pomla2DB_DAMAGED1.db"}},
        {"a folder for the save", [](OneSQLTest& t) { fs::create_directories(t.db() / "inner"); },
         {"pomla2DB_DAMAGED1.db"}},
        {"a folder for the backup, the save missing", [](OneSQLTest& t) { fs::create_directories(t.backup()); },
         {"pomla2DB_BACKUP_DAMAGED1.db"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.arrange(*this);
        // The old bytes, stored under the name each file should have after the start. A folder has
        // no bytes to compare and is left out, so for it only the new name is checked.
        std::map<std::string, std::string> before;
        for (const auto& [from, to] : std::vector<std::pair<fs::path, std::string>>{
                 {db(), "pomla2DB_DAMAGED1.db"}, {backup(), "pomla2DB_BACKUP_DAMAGED1.db"}})
            if (fs::is_regular_file(from)) before[to] = readBytes(from);
        auto [so, save] = start();
        EXPECT_FALSE(so->isError()) << so->oneSQL->textF->htmlText();
        EXPECT_FALSE(so->oneSQL->mc->visible());
        EXPECT_EQ(keptAside(), c.aside);
        for (const auto& [name, bytes] : before) {
            EXPECT_TRUE(readBytes(storage->path() / name) == bytes) << name;
        }
        // The fresh save works and has its backup.
        save->data.set("_stageClearNum", 1);
        save->flush();
        EXPECT_FALSE(so->isError());
        EXPECT_EQ(integrityOf(backup()), "ok");
        MySqlLite::forgetAll();
        // The second start proves that the fresh save was really stored and did not only work in
        // memory.
        auto [so2, save2] = start();
        EXPECT_FALSE(so2->isError());
        EXPECT_EQ(save2->data.get("_stageClearNum").toString(), "1");
    }
}

TEST_F(OneSQLTest, ASaveFolderOrFileThatTakesNoWritesShowsTheWriteFailurePageAtStart) {
    struct Case {
        const char* name;
        bool saved;  // a save is there already
        // Octal rights: 0555 allows reading a folder but not creating files in it, and 0444 makes
        // a file read-only. The file value is used only when a save exists.
        mode_t folder, file;
    };
    // The second case fails although the file itself may be written, because SQLite needs to
    // create its journal in the same folder.
    std::vector<Case> cases = {
        {"read-only folder, no save yet", false, 0555, 0},
        {"read-only folder with a save", true, 0555, 0666},
        {"read-only save file", true, 0777, 0444},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // The child runs with the iOS profile, where a missing master would stop the start earlier
        // and with a different page.
        makeMaster();
        if (c.saved) savedProgress();
        std::string before = c.saved ? readBytes(db()) : "";
        if (c.saved) fs::permissions(db(), fs::perms(c.file));
        fs::permissions(storage->path(), fs::perms(c.folder));
        // The other user must be able to reach the master in the application folder.
        fs::permissions(app->path(), fs::perms(0755));
        std::string page = asUnprivileged([] {
            rt::Capabilities::setProfile("ios");
            auto so = MySqlLite::getLocal("pomla2");
            so->data.set("ini", 2);
            so->flush();
            return so->oneSQL->textF->htmlText();
        });
        // Writing is allowed again so that the folder can be emptied and removed when the next
        // case or the end of the test replaces it.
        fs::permissions(storage->path(), fs::perms(0700));
        EXPECT_EQ(page.rfind("データの書き込みに失敗しました。<br>", 0), 0u) << page;
        // A refused write must leave the existing save as it was; without a save, an empty text
        // means that no content has appeared.
        EXPECT_TRUE(readBytes(db()) == before);
    }
}

TEST_F(OneSQLTest, AReadOnlyRefusalDuringTheRunIsAStorageFailure) {
    auto layer = MySqlLite::getLocal("pomla2")->oneSQL;
    // The read-only connection refuses writes as a read-only file does.
    layer->selectAction("DELETE FROM etc_data_pomla2");
    // The refusal is reported with the page about storage and not with the one for a wrong
    // statement.
    EXPECT_EQ(layer->textF->htmlText(), OneSQL::writeFailText(layer->getSpaceSIze()));
}

TEST_F(OneSQLTest, TheListedMasterTablesAndTheirIndexesAreCopiedIntoTheDatabase) {
    {
        rt::SqlConnection m(master(), rt::SqlConnection::Mode::ReadWriteCreate);
        m.exec("CREATE TABLE items (id INTEGER, name TEXT); CREATE INDEX items_name ON items (name);"
               "CREATE UNIQUE INDEX items_id ON items (id); CREATE TABLE other (a TEXT)");
    }
    // The second run finds the tables in the database already and must neither fail nor add
    // anything.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        MySqlLite::forgetAll();
        auto so = MySqlLite::getLocal("pomla2", std::vector<std::string>{"items"});
        EXPECT_FALSE(so->isError());
        // The stores' own tables and SQLite's internal names are filtered out. What remains shows
        // that "items" came over with both indexes and that "other", which was not listed, did
        // not.
        so->selectAction("SELECT name FROM sqlite_master WHERE name NOT LIKE 'etc_data_%' AND name NOT LIKE 'sqlite_%' ORDER BY name");
        std::vector<std::string> names;
        for (Value row = so->fetchRow(); !row.isNull(); row = so->fetchRow()) names.push_back(row.get("name").toString());
        EXPECT_EQ(names, (std::vector<std::string>{"items", "items_id", "items_name"}));
    }
}

TEST_F(OneSQLTest, TheRestoreButtonCopiesTheBackupOnceWithEveryConnectionClosed) {
    damagedDatabase(10);
    auto so = MySqlLite::getLocal("pomla2");
    auto layer = so->oneSQL;
    ASSERT_TRUE(layer->errBtn->visible());

    tap(*layer->errBtn);
    EXPECT_EQ(layer->textF->htmlText(), "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
    EXPECT_FALSE(layer->errBtn->visible());
    // The layer stays stopped even after a successful restore, because the values in memory do not
    // belong to the restored file. A restart is needed.
    EXPECT_EQ(layer->openErrFlg, OneSQL::ERR_PAGE);
    EXPECT_EQ(readBytes(db()), readBytes(backup()));
    // The copy replaces a whole file, so no connection may still hold the old content.
    EXPECT_FALSE(heldOpen("pomla2DB"));

    // Nothing more is written in this run, and a second restore does nothing.
    so->data.set("ini", 5);
    so->flush();
    // With the backup gone, a second restore that really ran would fail and change the text, so
    // the unchanged text shows that it did nothing.
    fs::remove(backup());
    layer->_backup();
    EXPECT_EQ(layer->textF->htmlText(), "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");

    so = [&] {
        MySqlLite::forgetAll();
        return MySqlLite::getLocal("pomla2");
    }();
    EXPECT_FALSE(so->isError());
    EXPECT_EQ(so->data.get("ini").toString(), "1");
}

TEST_F(OneSQLTest, ARestoreClosesTheConnectionsThatAreOpenBeforeItCopies) {
    auto so = MySqlLite::getLocal("pomla2");
    so->data.set("ini", 3);
    so->flush();
    // Proves that heldOpen sees the connection now, so that its later false has a meaning.
    ASSERT_TRUE(heldOpen("pomla2DB"));
    so->oneSQL->_backup();
    EXPECT_EQ(so->oneSQL->textF->htmlText(), "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
    EXPECT_FALSE(heldOpen("pomla2DB"));
    so->flush();  // released statements are not used again
    EXPECT_TRUE(so->isError());
}

TEST_F(OneSQLTest, ARestoreThatCannotReadOrCopyTheBackupSaysSo) {
    struct Case {
        const char* name;
        std::function<void(OneSQLTest&)> spoil;
    };
    std::vector<Case> cases = {
        {"unreadable backup", [](OneSQLTest& t) { writeBytes(t.backup(), "not a database"); }},
        {"failing copy", [](OneSQLTest&) { rt::File::setFaults({.freeSpace = 1'000'000'000, .failCopies = true}); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        damagedDatabase(10);
        std::string damaged = readBytes(db());
        auto layer = MySqlLite::getLocal("pomla2")->oneSQL;
        // The backup is spoiled only after the start, because a start that finds it unusable would
        // not offer the button.
        c.spoil(*this);
        tap(*layer->errBtn);
        EXPECT_EQ(layer->textF->htmlText(), "バックアップデータから復旧できませんでした。");
        // A failed restore must leave the old file in its place.
        EXPECT_EQ(readBytes(db()), damaged);
    }
}

TEST_F(OneSQLTest, TheBackupFollowsTheStartAndTheWritesBeforeASuspendOrAnExit) {
    for (const char* event : {rt::Event::DEACTIVATE, rt::Event::EXITING}) {
        SCOPED_TRACE(event);
        fresh();
        auto so = MySqlLite::getLocal("pomla2");
        // Set to 1 on a start that had to create the database and, as checked further down, 0 on
        // one that found it.
        EXPECT_EQ(so->oneSQL->firstFLg, 1);
        // Taken after the load, so it holds the store's table, not an empty file.
        {
            rt::SqlConnection copy(backup(), rt::SqlConnection::Mode::ReadOnly);
            EXPECT_NO_THROW(copy.query("SELECT * FROM etc_data_pomla2"));
        }
        so->data.set("op", 1);
        so->flush();
        // The application object flushes its store at suspend and exit, after this layer has
        // heard the event.
        MySqlLite* store = so.get();
        // The listener is added after the layer's own and so runs later. A backup taken right
        // inside the event would miss ini = 2, which is why the copy has to wait for the tick
        // below.
        rt::NativeApplication::instance().addEventListener(event, this, [store](rt::Event&) {
            store->data.set("ini", 2);
            store->flush();
        });
        if (std::string(event) == rt::Event::DEACTIVATE)
            rt::NativeApplication::instance().postDeactivate();
        else
            rt::NativeApplication::instance().postExiting();
        ticks(1);
        // The listener holds a raw pointer to the store, so it is removed before the stores are
        // forgotten.
        rt::NativeApplication::instance().removeEventListenersOf(this);
        // 0 means that the backup has caught up with the writes.
        EXPECT_EQ(so->oneSQL->backUpupdFlg, 0);

        // A restore from this backup brings the progress back.
        MySqlLite::forgetAll();
        // The backup is put in the database's place, so the next start reads only what the backup
        // held: "op" from before the event and "ini" from during it.
        fs::copy_file(backup(), db(), fs::copy_options::overwrite_existing);
        so = MySqlLite::getLocal("pomla2");
        EXPECT_EQ(so->oneSQL->firstFLg, 0);
        EXPECT_EQ(so->data.get("ini").toString(), "2");
        EXPECT_EQ(so->data.get("op").toString(), "1");
    }
}

TEST_F(OneSQLTest, ThePageCoversTheVisibleDisplayStaysOnTopAndTakesEveryTap) {
    auto layer = MySqlLite::getLocal("pomla2")->oneSQL;
    int calls = 0;
    layer->disp_err_pop("a<br>b", "押す", [&calls] { ++calls; });
    // The document has no fitted size yet, so the page takes the basic 640 by 1120.
    EXPECT_EQ(layer->bitmap->bitmapData()->width(), 640);
    EXPECT_EQ(layer->bitmap->bitmapData()->height(), 1120);
    EXPECT_EQ(layer->mc->x(), 0);
    EXPECT_EQ(layer->mc->y(), 0);
    EXPECT_EQ(layer->textF->x(), 50);
    // The stage width of 640 less a margin of 50 on each side.
    EXPECT_EQ(layer->textF->fieldWidth(), 540);
    EXPECT_EQ(layer->textF->fieldHeight(), layer->textF->textHeight() + 20);
    EXPECT_EQ(layer->errBtn->x(), 100);
    EXPECT_EQ(layer->errBtn->y(), layer->textF->y() + layer->textF->fieldHeight());
    EXPECT_EQ(layer->errBtnText->fieldWidth(), layer->errBtnText->textWidth() + 20);
    tap(*layer->errBtn);
    EXPECT_EQ(calls, 1);

    // A later page, once the screen is fitted, replaces the text and drops the old action.
    main->displayWidth = 720;
    main->displaynHeight = 1280;
    layer->disp_err_pop("c");
    EXPECT_EQ(layer->bitmap->bitmapData()->width(), 720);
    EXPECT_EQ(layer->bitmap->bitmapData()->height(), 1280);
    // The page is centred on the 640 by 1120 stage: (640 - 720) / 2 is -40 and (1120 - 1280) / 2
    // is -80.
    EXPECT_EQ(layer->mc->x(), -40);
    EXPECT_EQ(layer->mc->y(), -80);
    EXPECT_EQ(layer->textF->htmlText(), "c");
    EXPECT_FALSE(layer->errBtn->visible());
    // If the earlier action were kept, a later page without a button could still trigger it.
    EXPECT_FALSE(layer->errLastFunc);

    // An object of full size is added above the page, as a later screen would be. After one frame
    // the page must be the topmost child again and take the taps.
    auto later = std::make_shared<rt::Sprite>();
    rt::ArtItem cover;
    cover.w = 640;
    cover.h = 1120;
    later->graphics().push_back(cover);
    main->addChild(later);
    ticks(1);
    EXPECT_EQ(main->getChildAt(main->numChildren() - 1), layer->mc.get());
    EXPECT_TRUE(layer->mc->contains(player->hitTarget(320, 900)));
    tap(*layer->errBtn);
    EXPECT_EQ(calls, 1);
}

TEST_F(OneSQLTest, AFailedStatementShowsTheWriteFailureOrTheStatementError) {
    struct Case {
        const char* name;
        std::function<void(OneSQL&)> run;
        std::string pageStart;
        // Part of SQLite's own message, looked for anywhere on the page. An empty text is found in
        // whatever page is shown, so it checks nothing.
        std::string pageHas;
    };
    std::vector<Case> cases = {
        {"syntax error", [](OneSQL& l) { l.execute("SELEC 'x'", Value::makeArray({Value(5), Value("a<b")})); },
         "SQLエラー<br>-------------------<br>SELEC &#039;x&#039; <br>-------------------<br><br>[0]=5, [1]=a<b, <br>1<br>",
         "syntax error"},
        {"no parameter list", [](OneSQL& l) { l.selectAction("SELECT * FROM nowhere"); },
         "SQLエラー<br>-------------------<br>SELECT * FROM nowhere <br>-------------------<br><br>null<br>1<br>",
         "no such table"},
        {"full database",
         [](OneSQL& l) {
             // The table is created while there is still room; then the limit is set to the
             // current page count, so the long text cannot be stored.
             l.execute("CREATE TABLE big (v TEXT)");
             l.selectAction("PRAGMA page_count");
             l.execute("PRAGMA max_page_count = " + l.fetchRow().get("page_count").toString());
             l.execute("INSERT INTO big VALUES (?)", Value::makeArray({Value(std::string(100000, 'x'))}));
         },
         "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>残容量："
         "1,000,000,000 byte",
         ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        auto layer = MySqlLite::getLocal("pomla2")->oneSQL;
        c.run(*layer);
        EXPECT_EQ(layer->openErrFlg, OneSQL::ERR_PAGE);
        std::string page = layer->textF->htmlText();
        EXPECT_EQ(page.substr(0, c.pageStart.size()), c.pageStart);
        // The write failure page ends where the expected text ends, so it is compared as a whole.
        // The others go on with SQLite's message.
        if (c.pageStart.rfind("データ", 0) == 0) {
            EXPECT_EQ(page, c.pageStart);
        }
        EXPECT_NE(page.find(c.pageHas), std::string::npos);
        // The layer stops: statements do nothing and the result reads empty.
        layer->selectAction("SELECT 1");
        EXPECT_EQ(layer->getResultLength(), 0);
        EXPECT_TRUE(layer->fetchRow().isNull());
    }
}

TEST_F(OneSQLTest, TheStatementErrorPageShowsTheStatementOnlyInADebugBuild) {
    // The parameters are listed by index, so this pair appears as "[0]=1, [1]=b, ". Without
    // statements they are left out together with the SQL.
    Value params = Value::makeArray({Value(1), Value("b")});
    EXPECT_EQ(OneSQL::sqlErrorText("SELECT \"a\" & 'b' <c>", params, 19, "msg", "full", true),
              "SQLエラー<br>-------------------<br>SELECT &quot;a&quot; &amp; &#039;b&#039; &lt;c&gt; "
              "<br>-------------------<br><br>[0]=1, [1]=b, <br>19<br>msg<br>full");
    EXPECT_EQ(OneSQL::sqlErrorText("SELECT 1", params, 19, "msg", "full", false),
              "SQLエラー<br>-------------------<br><br>19<br>msg<br>full");
    EXPECT_EQ(OneSQL::isDebug(), !IS_RELEASE);

    // What a failing statement really shows: the error's own full text names the statement.
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        fresh();
        auto layer = MySqlLite::getLocal("pomla2")->oneSQL;
        // The switch is set by hand, so both forms of the page are tested in whichever build runs.
        layer->showStatements = debug;
        layer->execute("SELECT secret_column FROM nowhere WHERE a = ?", Value::makeArray({Value("parameter")}));
        std::string page = layer->textF->htmlText();
        EXPECT_NE(page.find("no such table: nowhere"), std::string::npos) << page;
        // The cause must be readable in both forms, but the column name, which occurs only in the
        // statement, and the parameter may appear only in the debug form.
        EXPECT_EQ(page.find("secret_column") != std::string::npos, debug) << page;
        EXPECT_EQ(page.find("parameter") != std::string::npos, debug) << page;
    }
}

TEST_F(OneSQLTest, TheFileDateIsLocalTimeWithoutLeadingZeros) {
    writeBytes(backup(), "x");
    setTime(backup(), backupTime());
    EXPECT_EQ(OneSQL::fileDateToString(rt::File(backup())), BACKUP_DATE);
}

TEST_F(OneSQLTest, TheBuildersTakeValuesAsParametersAndOnlyTheirOwnRawExpressions) {
    auto so = MySqlLite::getLocal("pomla2");
    so->execute("CREATE TABLE log (id INTEGER, note TEXT, at TEXT)");
    Value fields = Value::makeObject();
    fields.set("id", 1);
    // A text that looks like an expression in # marks must be stored as text. Only the value made
    // by getTime is put into the statement as an expression.
    fields.set("note", "#1); DROP TABLE log; --#");
    fields.set("at", MySqlLite::getTime());
    so->insertAction("log", fields);
    so->selectAction("SELECT note FROM log");
    EXPECT_EQ(so->fetchRow().get("note").toString(), "#1); DROP TABLE log; --#");
    Value change = Value::makeObject();
    change.set("note", "it's");
    // The new values and the condition's parameters are given separately, and both are bound, so
    // the quote in "it's" needs no escaping.
    so->updateAction("log", change, "id = ?", Value::makeArray({Value(1)}));
    so->selectAction("SELECT id, note, at FROM log");
    ASSERT_EQ(so->getResultLength(), 1);
    Value row = so->fetchRow();
    EXPECT_EQ(row.get("note").toString(), "it's");
    EXPECT_GT(row.get("at").toNumber(), 1.0e9);  // strftime ran inside SQLite
    EXPECT_EQ(so->oneSQL->backUpupdFlg, 1);

    so->deleteAction("log", "id = ?", Value::makeArray({Value(1)}));
    so->selectAction("SELECT * FROM log");
    EXPECT_EQ(so->getResultLength(), 0);
    // A table name cannot be bound, so a name that is no plain identifier throws before a
    // statement is run. The layer stays usable, as the next line checks.
    EXPECT_THROW(so->insertAction("log; DROP TABLE log", fields), std::invalid_argument);
    EXPECT_FALSE(so->isError());
}

TEST_F(OneSQLTest, TheChangeTestIsDeepForListsAndLooseForPlainValues) {
    using rt::VectorElem;
    const double nan = std::nan("");
    struct Case {
        Value value, last;
        bool changed;
    };
    auto vi = [](int a) { return Value::makeVector(VectorElem::Int, {Value(a)}); };
    // NaN equals nothing, itself included, so it counts as changed. Single values convert before
    // comparing, so true equals 1 and "1". Inside lists the types must match: {"5"} differs from
    // {5} and {true} from {1}, while 5 and 5.0 are the same number. A list against a single value
    // is a change in both directions.
    std::vector<Case> cases = {
        {Value("3"), Value("3"), false},     {Value(3), Value("3"), false},
        {Value(4), Value("3"), true},        {Value(0), Value(""), false},
        {Value(0), Value("x"), true},        {Value(nan), Value(nan), true},
        {Value(true), Value(1), false},      {Value(true), Value("1"), false},
        {Value(false), Value(""), false},    {Value("a"), Value("b"), true},
        {vi(1), vi(1), false},               {vi(1), vi(2), true},
        {vi(1), Value::makeVector(VectorElem::Number, {Value(1)}), true},
        {Value::makeArray({Value("5")}), Value::makeArray({Value(5)}), true},
        {Value::makeArray({Value(true)}), Value::makeArray({Value(1)}), true},
        {Value::makeArray({Value(5)}), Value::makeArray({Value(5.0)}), false},
        {vi(1), Value(1), true},             {Value("1"), vi(1), true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(OneSQL::changed(cases[i].value, cases[i].last), cases[i].changed);
    }
}

}  // namespace
