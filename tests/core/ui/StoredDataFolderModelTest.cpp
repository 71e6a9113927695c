#include "ui/StoredDataFolderModel.h"

#include <gtest/gtest.h>

#include "sensors/SensorCatalogue.h"

namespace orv::ui {
namespace {

settings::CSettings Defaults() {
  return settings::CSettings("/home/u/.local/share/orvantis-plus", sensors::BuildSensorCatalogue(6),
                             {});
}

TEST(StoredDataFolderModel, OpensOnTheSettingsAndEachSwitchEnablesItsBrowseButton) {
  settings::CSettings settings = Defaults();
  StoredDataFolderModel model(settings);
  EXPECT_EQ(model.dataFolder(), "/home/u/.local/share/orvantis-plus/Orvantis Data/");
  EXPECT_EQ(model.textFolder(), "/home/u/.local/share/orvantis-plus/Orvantis Data/");
  EXPECT_TRUE(model.saveData());
  EXPECT_FALSE(model.saveText());
  EXPECT_TRUE(model.dataBrowseEnabled());
  EXPECT_FALSE(model.textBrowseEnabled());
  model.SetSaveText(true);
  EXPECT_TRUE(model.textBrowseEnabled());
  model.SetSaveData(false);
  EXPECT_FALSE(model.dataBrowseEnabled());
}

TEST(StoredDataFolderModel, OneSwitchAlwaysStaysOn) {
  // {data on, text on} at the start, the box clicked (true: data), its new state; the result.
  struct Case {
    bool data;
    bool text;
    bool clickData;
    bool on;
    bool wantData;
    bool wantText;
  };
  const Case cases[] = {
      {true, false, true, false, true, false},   // the only one on cannot go off
      {false, true, false, false, false, true},  // the same for text files
      {true, true, true, false, false, true},    // the other is on: it may go off
      {true, true, false, false, true, false},  {true, false, false, true, true, true},
      {false, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    settings::CSettings settings = Defaults();
    settings.saveDataFiles = c.data ? 1 : 0;
    settings.saveTextFiles = c.text ? 1 : 0;
    StoredDataFolderModel model(settings);
    if (c.clickData) {
      model.SetSaveData(c.on);
    } else {
      model.SetSaveText(c.on);
    }
    EXPECT_EQ(model.saveData(), c.wantData) << &c - cases;
    EXPECT_EQ(model.saveText(), c.wantText) << &c - cases;
  }
  // Settings with both off open with data files on.
  settings::CSettings damaged = Defaults();
  damaged.saveDataFiles = 0;
  damaged.saveTextFiles = 0;
  EXPECT_TRUE(StoredDataFolderModel(damaged).saveData());
}

TEST(StoredDataFolderModel, ChosenFoldersEndWithASlashAndOkStoresEverything) {
  settings::CSettings settings = Defaults();
  StoredDataFolderModel model(settings);
  model.ChooseDataFolder("/media/usb/data");
  model.ChooseTextFolder("/");
  EXPECT_EQ(model.dataFolder(), "/media/usb/data/");
  EXPECT_EQ(model.textFolder(), "/");
  model.ChooseDataFolder("");  // the browser was cancelled
  EXPECT_EQ(model.dataFolder(), "/media/usb/data/");
  model.SetSaveText(true);
  model.SetSaveData(false);
  // Nothing reaches the settings before OK.
  EXPECT_EQ(settings.dataFolder, "/home/u/.local/share/orvantis-plus/Orvantis Data/");
  EXPECT_EQ(settings.saveDataFiles, 1);

  model.Accept();
  EXPECT_EQ(settings.dataFolder, "/media/usb/data/");
  EXPECT_EQ(settings.textFileFolder, "/");
  EXPECT_EQ(settings.saveDataFiles, 0);
  EXPECT_EQ(settings.saveTextFiles, 1);
}

}  // namespace
}  // namespace orv::ui
