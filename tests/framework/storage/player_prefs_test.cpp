/*
 * Drives the preference store through its static calls and checks both what the getters return and
 * which files are left on disk. The usual path is to set values, call Flush to write one of two
 * files (plain or enciphered), call Restart to drop memory, and read the values back from disk. A
 * second store, EnginePrefs, takes part in two ways: older values are moved out of it on first
 * read, and it holds the stamp that is half of the cipher key. Order matters throughout: the
 * encryption mode has to be chosen after a load, which turns it off, and before the Flush that
 * uses it.
 */
#include "framework/storage/player_prefs.h"

#include "framework/storage/player_prefs_cipher.h"
#include "framework/storage/prefs_test_support.h"

namespace Pellow {
namespace {

using platform::EnginePrefs;
using platform::Log;

class PlayerPrefsTest : public PrefsTest {};

TEST_F(PlayerPrefsTest, FileNamesFollowTheBuildKind) {
  EXPECT_EQ(PlayerPrefs::fileName(), Plain());
  EXPECT_EQ(PlayerPrefs::secureFileName(), Secure());
  // The names depend on the build kind, so the switch is followed by a Reload before they are
  // asked for again.
  platform::Device::SetDevelopmentBuild(true);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::fileName(), dir_ / "PlayerPrefs.txt");
  EXPECT_EQ(PlayerPrefs::secureFileName(), dir_ / "AdvancedPlayerPrefs.txt");
}

TEST_F(PlayerPrefsTest, KeysAndValuesWithSeparatorsSurviveAFlushAndARestart) {
  // Entries are stored as "key : type-tagged value" text joined by " ; ", so these strings hold
  // the separators themselves. The ones ending in a backslash matter most: in the file that
  // backslash stands right before a separator and must not swallow it.
  const std::string texts[] = {":", ";", " : ", " ; ", "\\", "\\\\;", "a\\", "x ; y : z \\ "};
  for (bool secure : {false, true}) {
    PlayerPrefs::DeleteAll();
    // Flush picks the file by this mode, and the Restart of the previous pass has reset it, so
    // each pass sets it anew.
    PlayerPrefs::EnableEncryption(secure);
    for (const auto& key : texts) {
      // No text contains "|", so the 8 by 8 combinations give 64 distinct keys and no pair
      // overwrites another.
      for (const auto& value : texts) PlayerPrefs::SetString(key + "|" + value, value);
    }
    PlayerPrefs::Flush();
    Restart();
    for (const auto& key : texts) {
      for (const auto& value : texts) {
        EXPECT_EQ(PlayerPrefs::GetString(key + "|" + value), value) << secure << key << value;
      }
    }
    EXPECT_EQ(PlayerPrefs::WasReadPlayerPrefsFileEncrypted(), secure);
  }
}

TEST_F(PlayerPrefsTest, EveryTypeRoundTrips) {
  PlayerPrefs::SetString("s", "text");
  PlayerPrefs::SetInt("i", -5);
  // Needs more than 32 bits, so a value narrowed to an int on the way would come back different.
  PlayerPrefs::SetLong("l", 1234567890123);
  // 0.25 is exact in binary, which is why the check below can compare for equality after a trip
  // through text.
  PlayerPrefs::SetFloat("f", 0.25f);
  PlayerPrefs::SetBool("b", true);
  PlayerPrefs::Flush();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("s"), "text");
  EXPECT_EQ(PlayerPrefs::GetInt("i"), -5);
  EXPECT_EQ(PlayerPrefs::GetLong("l"), 1234567890123);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
  EXPECT_TRUE(PlayerPrefs::GetBool("b"));
  EXPECT_EQ(PlayerPrefs::GetString("i"), "-5");  // every type has a text form
  EXPECT_EQ(PlayerPrefs::GetString("b"), "True");
}

TEST_F(PlayerPrefsTest, DefaultIsStoredAndWritten) {
  // Asking with a default for an absent key stores that default, so a read alone is enough for the
  // Flush below to write a file.
  EXPECT_EQ(PlayerPrefs::GetInt("lives", 5), 5);
  PlayerPrefs::Flush();
  EXPECT_EQ(Read(Plain()), "lives : 5 : System.Int32");
}

TEST_F(PlayerPrefsTest, GetWithoutDefaultDoesNotMarkTheStoreChanged) {
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetLong("missing"), 0);
  EXPECT_FALSE(PlayerPrefs::GetBool("missing"));
  // A missing string is reported as no value, where the numeric getters fall back to zero.
  EXPECT_FALSE(PlayerPrefs::GetString("missing"));
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
  PlayerPrefs::Flush();
  // Nothing was stored, so Flush had nothing to write and created no file.
  EXPECT_FALSE(std::filesystem::exists(Plain()));
}

TEST_F(PlayerPrefsTest, EngineValuesMoveOverOnce) {
  EnginePrefs::SetInt("old_int", 7);
  EnginePrefs::SetFloat("old_float", 1.5f);
  EnginePrefs::SetString("old_text", "hello");
  // Puts the values in the engine's own file. Without this the check after the restart would pass
  // even if the move had cleared them only in memory.
  ASSERT_TRUE(EnginePrefs::Save());
  EXPECT_EQ(PlayerPrefs::GetInt("old_int"), 7);
  // The engine's 1.5 beats the default of 9; the default counts only when neither store has the
  // key.
  EXPECT_EQ(PlayerPrefs::GetFloat("old_float", 9.0f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("old_text"), "hello");
  for (const char* key : {"old_int", "old_float", "old_text"}) {
    EXPECT_FALSE(EnginePrefs::HasKey(key)) << key;
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
  }
  // The values reached this store's file before the engine's copies were deleted from its file.
  Restart();
  // The test never calls Flush, so whatever is found from here on was written by the getters while
  // they moved the values.
  EXPECT_FALSE(EnginePrefs::HasKey("old_int"));
  EXPECT_EQ(PlayerPrefs::GetInt("old_int"), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("old_float"), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("old_text"), "hello");
}

TEST_F(PlayerPrefsTest, MigrationNeedsTheSameTypeAndSkipsLongAndBool) {
  EnginePrefs::SetString("text", "not a number");
  EnginePrefs::SetInt("flag", 1);
  // The engine holds a string under this key, so an int getter must not take it over and gives its
  // default.
  EXPECT_EQ(PlayerPrefs::GetInt("text", 3), 3);
  EXPECT_EQ(EnginePrefs::GetString("text"), "not a number");  // nothing lost in the engine store
  // An int of 1 in the engine store is converted neither to a long nor to a bool, and it stays
  // where it was.
  EXPECT_EQ(PlayerPrefs::GetLong("flag"), 0);
  EXPECT_FALSE(PlayerPrefs::GetBool("flag"));
  EXPECT_TRUE(EnginePrefs::HasKey("flag"));
}

TEST_F(PlayerPrefsTest, WrongTypeGetterIsLoggedAndAnsweredWithTheDefault) {
  PlayerPrefs::SetString("musicON", "yes");
  // Here the default is only returned. Unlike with a missing key it is not stored, or it would
  // overwrite the "yes" checked at the end.
  EXPECT_EQ(PlayerPrefs::GetInt("musicON", 4), 4);
  EXPECT_TRUE(PlayerPrefs::GetBool("musicON", true));
  EXPECT_TRUE(Log::Contains("\"musicON\" holds a System.String, not a System.Int32"));
  EXPECT_EQ(PlayerPrefs::GetString("musicON"), "yes");  // left alone
}

TEST_F(PlayerPrefsTest, EncipheredFileWinsAndAPlainFlushRemovesIt) {
  PlayerPrefs::EnableEncryption(true);
  PlayerPrefs::SetInt("v", 1);
  PlayerPrefs::Flush();
  ASSERT_TRUE(std::filesystem::exists(Secure()));
  EXPECT_FALSE(std::filesystem::exists(Plain()));
  // Both files now exist and disagree, 1 in the enciphered one and 2 in the plain one, so the
  // value read next tells which was loaded.
  Write(Plain(), "v : 2 : System.Int32");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("v"), 1);
  EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
  PlayerPrefs::SetInt("v", 3);
  PlayerPrefs::Flush();  // security mode is off after a load
  // The enciphered file has to go once the plain one is written: a load prefers it, and the old 1
  // would come back in place of 3.
  EXPECT_FALSE(std::filesystem::exists(Secure()));
  EXPECT_EQ(Read(Plain()), "v : 3 : System.Int32");
}

TEST_F(PlayerPrefsTest, EncipheredFileIsBoundToTheDevice) {
  PlayerPrefs::EnableEncryption(true);
  PlayerPrefs::SetInt("v", 1);
  PlayerPrefs::Flush();
  const std::string stamp = EnginePrefs::GetString("stamp");
  ASSERT_EQ(stamp.size(), 32u);
  // Builds the key from the fixture's prefix and the stored stamp, which shows that these two
  // inputs are enough to read the file.
  PrefsKey key = MakePrefsKey(kKeyPrefix, stamp);
  EXPECT_EQ(Decrypt(Read(Secure()), key).text, "v : 1 : System.Int32");
  // Another device (another stamp) cannot read it: the store starts empty, the file is kept.
  EnginePrefs::SetString("stamp", "ffffffff");
  ASSERT_TRUE(EnginePrefs::Save());
  // The key is derived afresh when the store loads, so the new stamp takes effect only now. A file
  // that does not decipher is treated as damaged and kept under another name.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("v"), 0);
  EXPECT_TRUE(Log::Contains("Files corrupted. The game will be reinitiated. Reason = "));
  EXPECT_TRUE(std::filesystem::exists(Secure().string() + ".damaged"));
}

TEST_F(PlayerPrefsTest, CipherKeyPrefixIsASetting) {
  PlayerPrefs::EnableEncryption(true);
  PlayerPrefs::SetInt("v", 1);
  PlayerPrefs::Flush();
  Orvex::OrvexSettings other;
  other.playerPrefsKeyPrefix = "Zz9!";
  // The stamp stays the same and only the prefix changes, so the failure to read comes from the
  // prefix alone. It must be set before the restart, since loading uses it.
  Orvex::OrvexSettings::SetInstance(other);
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("v"));
  EXPECT_TRUE(Log::Contains("Files corrupted."));
}

TEST_F(PlayerPrefsTest, WithoutAKeyPrefixTheEncipheredFileIsLeftAlone) {
  PlayerPrefs::EnableEncryption(true);
  PlayerPrefs::SetInt("v", 1);
  PlayerPrefs::Flush();
  const std::string enciphered = Read(Secure());
  // Default settings carry no prefix, so no key can be made. That is a different case from a wrong
  // key: the file is not known to be damaged and must not be moved or reported as such.
  Orvex::OrvexSettings::SetInstance(Orvex::OrvexSettings{});
  Write(Plain(), "p : 2 : System.Int32");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("p"), 2);  // the plain file still loads
  EXPECT_TRUE(Log::Contains("give no \"playerPrefsKeyPrefix\""));
  PlayerPrefs::SetInt("p", 3);
  PlayerPrefs::EnableEncryption(true);
  PlayerPrefs::Flush();  // cannot encipher: writes nothing
  // The change to "p" is still pending after the refused flush, so the next one can write it
  // without another Set call.
  PlayerPrefs::EnableEncryption(false);
  PlayerPrefs::Flush();  // plain: written, and the enciphered file is not deleted
  EXPECT_EQ(Read(Plain()), "p : 3 : System.Int32");
  // A plain flush normally deletes the enciphered file. This one was never read, so deleting it
  // would lose values that the store does not have in memory.
  EXPECT_EQ(Read(Secure()), enciphered);
  EXPECT_FALSE(Log::Contains("corrupted"));
}

TEST_F(PlayerPrefsTest, DamagedEncipheredFileIsKeptAsideAndThePlainOneUsed) {
  Write(Secure(), "garbage!");
  Write(Plain(), "v : 2 : System.Int32");
  EXPECT_EQ(PlayerPrefs::GetInt("v"), 2);
  EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
  // The copy keeps the original bytes, and the original name is free again for a later flush.
  EXPECT_EQ(Read(Secure().string() + ".damaged"), "garbage!");
  EXPECT_FALSE(std::filesystem::exists(Secure()));
}

TEST_F(PlayerPrefsTest, DamagedPlainFileIsKeptAsideAndTheReadableEntriesStay) {
  // Only the middle entry is bad, since "one" is no Int32. Its neighbours on both sides must
  // survive, so reading has to go on past the failure.
  const std::string damaged =
      "a : 1 : System.Int32 ; b : one : System.Int32 ; c : x : System.String";
  Write(Plain(), damaged);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_TRUE(Log::Contains("is damaged"));
  EXPECT_EQ(Read(Plain().string() + ".damaged"), damaged);
  // The recovered entries are on disk already, without waiting for a flush.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("c"), "x");
  // A second damage report would mean that the file rewritten after the recovery still held the
  // bad entry.
  EXPECT_FALSE(Log::Contains("damaged file kept as " + Plain().string() + ".damaged-2"));
}

TEST_F(PlayerPrefsTest, FileEndingInCrLfLoads) {
  // The line ending follows the last type name directly. If it were kept as part of the name, "n"
  // would have an unknown type.
  Write(Plain(), "musicON : True : System.Boolean ; n : 4 : System.Int32\r\n");
  EXPECT_TRUE(PlayerPrefs::GetBool("musicON"));
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 4);
  EXPECT_FALSE(Log::Contains("damaged"));
}

TEST_F(PlayerPrefsTest, DeleteAllLeavesAnEmptyFileInEitherMode) {
  for (bool secure : {false, true}) {
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::EnableEncryption(secure);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Flush();
    const auto path = secure ? Secure() : Plain();
    // Read gives "<missing>" when there is no file, so an empty string proves that the file exists
    // and has no content, in the enciphered mode too.
    EXPECT_EQ(Read(path), "");
    EXPECT_FALSE(std::filesystem::exists(secure ? Plain() : Secure()));
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    // A file of zero length is a valid empty store, not a damaged one.
    EXPECT_FALSE(Log::Contains("corrupted"));
  }
}

TEST_F(PlayerPrefsTest, EveryFlushAfterAChangeWritesAgain) {
  PlayerPrefs::SetInt("x", 1);
  PlayerPrefs::Flush();
  // Nothing changes between the two flushes, yet the file must reappear: a successful flush does
  // not stop later ones from writing.
  std::filesystem::remove(Plain());
  PlayerPrefs::Flush();
  EXPECT_EQ(Read(Plain()), "x : 1 : System.Int32");
}

TEST_F(PlayerPrefsTest, DeleteKeyRemovesFromThisStoreOnly) {
  EnginePrefs::SetInt("k", 3);
  PlayerPrefs::SetInt("k", 4);
  PlayerPrefs::DeleteKey("k");
  // The engine store still has the key at this point, so HasKey answers for this store alone.
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  EXPECT_TRUE(EnginePrefs::HasKey("k"));
}

TEST_F(PlayerPrefsTest, FailedWriteKeepsTheOldFileAndTheOtherOne) {
  PlayerPrefs::EnableEncryption(true);
  PlayerPrefs::SetInt("v", 1);
  PlayerPrefs::Flush();
  const std::string before = Read(Secure());
  // A directory where the plain file would go makes the rename fail.
  std::filesystem::create_directory(Plain());
  // The plain file is now the target, and a flush that succeeded would remove the enciphered one
  // afterwards.
  PlayerPrefs::EnableEncryption(false);
  PlayerPrefs::SetInt("v", 2);
  PlayerPrefs::Flush();
  EXPECT_TRUE(
      Log::Contains("PlayerPrefs::Flush() opening file for writing failed: " + Plain().string()));
  EXPECT_EQ(Read(Secure()), before);  // not deleted: it still holds the only copy
}

// A preferences file that exists but cannot be read is neither called corrupted nor replaced.
TEST_F(PlayerPrefsTest, AnUnreadableFileIsLeftAlone) {
  for (bool enciphered : {false, true}) {
    const auto path = enciphered ? Secure() : Plain();
    // A directory under the file's name exists but cannot be read as a file, which stands in for a
    // read error.
    std::filesystem::create_directory(path);
    PlayerPrefs::Reload();
    // Cleared on each pass, so that messages from the first mode cannot satisfy or spoil the
    // checks of the second.
    Log::Clear();
    PlayerPrefs::EnableEncryption(enciphered);
    PlayerPrefs::SetInt("v", 3);
    PlayerPrefs::Flush();
    EXPECT_TRUE(Log::Contains(path.string() + " cannot be read")) << enciphered;
    EXPECT_FALSE(Log::Contains("corrupted")) << enciphered;
    EXPECT_TRUE(std::filesystem::is_directory(path)) << enciphered;
    EXPECT_FALSE(std::filesystem::exists(enciphered ? Plain() : Secure())) << enciphered;
    std::filesystem::remove_all(path);
  }
}

TEST_F(PlayerPrefsTest, UnsupportedTypeSurvivesARewrite) {
  Write(Plain(), "future : 12.5 : System.Decimal");
  EXPECT_TRUE(PlayerPrefs::HasKey("future"));
  // The key counts as present, but its value cannot be handed out, not even as text.
  EXPECT_FALSE(PlayerPrefs::GetString("future"));
  EXPECT_TRUE(Log::Contains("Unsupported type: System.Decimal"));
  PlayerPrefs::SetInt("other", 1);
  PlayerPrefs::Flush();
  // The unknown entry is written back with its text and type unchanged, ahead of the new one.
  EXPECT_EQ(Read(Plain()), "future : 12.5 : System.Decimal ; other : 1 : System.Int32");
}

TEST_F(PlayerPrefsTest, StampIsCreatedOnceAndSaved) {
  // The answer is ignored; this first use of the store is what creates the stamp.
  PlayerPrefs::HasKey("x");
  const std::string stamp = EnginePrefs::GetString("stamp");
  EXPECT_EQ(stamp.size(), 32u);
  // Drops the engine store's memory, so the stamp found next must have been saved to its file when
  // it was created.
  EnginePrefs::Reload();
  EXPECT_EQ(EnginePrefs::GetString("stamp"), stamp);
  EXPECT_EQ(stamp.find("test-device"), std::string::npos);  // the raw id is not stored
}

}  // namespace
}  // namespace Pellow
