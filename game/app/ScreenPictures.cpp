#include "app/ScreenPictures.h"

#include <map>

#include "app/Activities.h"
#include "app/Globals.h"

namespace {

using Names = std::vector<std::string>;

// The panel's buttons and the hint layer: on every screen that has them.
const Names kOverlays = {"UI_Menu.png", "UI_MoreGames.png", "Hand-indication.png", "ArrowHint.png"};

Names with(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Names mapPictures() {
    Names n = {"LS_Bg.png", "LS_House.png", "LS_CAR_1.png", "LS_Tree-boy1.png", "LS_Tree-boy-eyeclose.png",
               "LS_GARDEN_Board.png", "LS_SP_Board.png", "LS_CAT_Board.png", "LS_CAR_Board.png", "DressUp_Tail.png",
               "Spa_Eyeclose.png", "LS_CAT_Cat-dirt.png", "UI_Next.png", "UI_Pre.png"};
    // Each place as it is shown now, dirty or clean.
    for (const Activity& a : activities()) {
        if (a.mapDirty) n.emplace_back(a.mapDirty);
        if (a.mapClean && (!a.mapDirty || std::string(a.mapClean) != a.mapDirty)) n.emplace_back(a.mapClean);
    }
    return with(kOverlays, n);
}

const std::map<std::string, Names>& table() {
    static const std::map<std::string, Names> t = {
        {"LoadingScreen", {"Loading_Bg.png", "Loading_Loading.png", "Loading_Dot.png"}},
        {"MainScreen", with(kOverlays, {"MS_Bg.png", "MS_Character.png", "MS_Character-eyeclose.png", "MS_Title.png",
                                        "MS_Play-shadow.png", "MS_Play.png", "MS_Privacy-Policy.png", "MS_Dustpan.png",
                                        "MS_Dust-on-bg.png", "MS_Broom.png", "MS_Grass-up-part.png"})},
        {"LevelScreen", mapPictures()},
        {"GardenCleaning", with(kOverlays, {
            "BathView_Toilet_Bubble.png", "BathView_for-web.png", "Garden_Bg.png", "Garden_BinObj_1.png",
            "Garden_BinObj_2.png", "Garden_BinObj_3.png", "Garden_BinObj_4.png", "Garden_BinObj_5.png",
            "Garden_BinObj_6.png", "Garden_BinObj_7.png", "Garden_BinObj_8.png", "Garden_BinObj_9.png",
            "Garden_Chair_Down_1.png", "Garden_Chair_Down_2.png", "Garden_Dust-cleaning-tool.png",
            "Garden_Dust.png", "Garden_Flower_1.png", "Garden_Flower_2.png", "Garden_For-cutting-grass_1.png",
            "Garden_For-cutting-grass_2.png", "Garden_GrassCutter_1.png", "Garden_Normal-Grass.png",
            "Garden_Spray_1.png", "Garden_Spray_Bubble.png", "Garden_Table.png", "Garden_Towel-for-statue.png",
            "Garden_Water-can-for-flower.png", "LivingRoom_Web_2.png", "PC_BinBack.png", "PC_BinFront.png",
            "Particle_Drop.png", "Particle_Soft.png",
        })},
        {"BathRoomCleaning", with(kOverlays, {
            "BV_Water-on-floor-part.png", "BathView_Bg.png", "BathView_BinObj_1.png", "BathView_BinObj_10.png",
            "BathView_BinObj_2.png", "BathView_BinObj_3.png", "BathView_BinObj_4.png", "BathView_BinObj_5.png",
            "BathView_BinObj_6.png", "BathView_BinObj_7.png", "BathView_BinObj_8.png", "BathView_BinObj_9.png",
            "BathView_Dirt-on-floor.png", "BathView_Floor-dirt.png", "BathView_For-tub.png",
            "BathView_Mirror-break.png", "BathView_Mirror_Bg.png", "BathView_Mirror_Glue-use.png",
            "BathView_Mirror_Glue.png", "BathView_Mirror_Mirror.png", "BathView_ShelfObjDrop_1.png",
            "BathView_ShelfObjDrop_2.png", "BathView_ShelfObjSet_1.png", "BathView_ShelfObjSet_2.png",
            "BathView_Sink-dirt.png", "BathView_Sink.png", "BathView_Sink_Bg.png", "BathView_Sink_Full-bubble.png",
            "BathView_Sink_Pop-dirt.png", "BathView_Sink_Pop_Tap.png", "BathView_Sink_Pop_water.png",
            "BathView_Sink_Sponge.png", "BathView_Sink_Tap.png", "BathView_Sink_Towel.png",
            "BathView_Sink_Water.png", "BathView_Toilet-dirt.png", "BathView_Toilet.png",
            "BathView_ToiletGerms_2.png", "BathView_ToiletGerms_4.png", "BathView_ToiletGerms_6.png",
            "BathView_Toilet_Bg.png", "BathView_Toilet_Bubble.png", "BathView_Toilet_Bubble1.png",
            "BathView_Toilet_Dir-on-toilet.png", "BathView_Toilet_Dirt-Water-tool.png",
            "BathView_Toilet_Fragrance.png", "BathView_Toilet_Soap.png", "BathView_Toilet_Toilet-in-dirt.png",
            "BathView_Toilet_Towel.png", "BathView_Toilet_Up-part.png", "BathView_Toilet_Water-clean.png",
            "BathView_Toilet_Water-dirt.png", "BathView_Toilet_Water-drop-single.png",
            "BathView_Toilet_Water-pipe.png", "BathView_Toilet_toilet-in-dirt-tool.png", "BathView_Tub.png",
            "BathView_TubDirt.png", "BathView_Vacum.png", "BathView_Water-on-floor.png", "BathView_for-web.png",
            "LivingRoom_Web_2.png", "PC_BinBack.png", "PC_BinFront.png", "Particle_Drop.png",
        })},
        {"BedRoomCleaning", with(kOverlays, {
            "BR_Bed-bg.png", "BR_Bg.png", "BR_BinObj_1.png", "BR_BinObj_2.png", "BR_BinObj_3.png",
            "BR_BinObj_4.png", "BR_BinObj_5.png", "BR_BinObj_6.png", "BR_BinObj_7.png", "BR_Crack-bulb.png",
            "BR_Dirt-on-sofa.png", "BR_Down-mirror.png", "BR_Floor-dirt.png", "BR_FloorWater.png",
            "BR_Lamp-Stand.png", "BR_Lamp-down.png", "BR_Mirror-wall.png", "BR_Pot-crack.png", "BR_Table.png",
            "BathView_Floor-dirt.png", "BathView_Toilet_Bubble.png", "BathView_Vacum.png", "BathView_for-web.png",
            "Dust-cleaner-Tool.png", "Lamp_Main-lamp.png", "Lamp_Obj_Use_1.png", "Lamp_Obj_Use_2.png",
            "Lamp_Obj_Use_3.png", "Lamp_Obj_Use_4.png", "Lamp_Obj_Use_5.png", "Lamp_Popup.png",
            "Lamp_Shadow_1.png", "Lamp_Shadow_2.png", "Lamp_Shadow_3.png", "Lamp_Shadow_4.png",
            "Lamp_Shadow_5.png", "LivingRoom_Web_2.png", "PC_BinBack.png", "PC_BinFront.png",
            "Pot-with-Flowershadow.png", "Pot_FlowerUse_1.png", "Pot_FlowerUse_2.png", "Pot_FlowerUse_3.png",
            "Pot_FlowerUse_4.png", "Pot_Shadow.png", "Pot_Shadow_1.png", "Pot_Shadow_2.png", "Pot_Shadow_3.png",
            "Pot_Shadow_4.png",
        })},
        {"LivingRoomCleaning", with(kOverlays, {
            "BathView_Floor-dirt.png", "BathView_Toilet_Bubble.png", "BathView_Vacum.png", "BathView_for-web.png",
            "Dust-cleaner-Tool.png", "LR_FAN_Bg.png", "LR_FAN_Board.png", "LR_FAN_Broken-bulb.png",
            "LR_FAN_Broken-wire.png", "LR_FAN_New-bulb-comming.png", "LR_FAN_Switch-off.png",
            "LR_Fan_Transp_Bg.png", "LR_Fan_Wire_Left-side.png", "LR_Fan_Wire_Popup.png",
            "LR_Fan_Wire_Right-side.png", "LR_Picture-on-floor.png", "LR_Pot-down.png", "LR_Pot-stand.png",
            "LR_Sofa-dirt.png", "LR_Sofa.png", "LR_Towel-for-dirt.png", "LR_Tv-dirt.png", "LR_Tv.png",
            "LR_Wire_Full_Blue.png", "LR_Wire_Full_Green.png", "LR_Wire_Full_Red.png", "LR_Wire_Full_Yellow.png",
            "LR_Wire_Left_Blue.png", "LR_Wire_Left_Green.png", "LR_Wire_Left_Red.png", "LR_Wire_Left_Yellow.png",
            "LR_Wire_Right_Blue.png", "LR_Wire_Right_Green.png", "LR_Wire_Right_Red.png",
            "LR_Wire_Right_Yellow.png", "LR_picture-on-wall.png", "LivingRoom_Arrange_Item_Dropped_1.png",
            "LivingRoom_Arrange_Item_Dropped_2.png", "LivingRoom_Arrange_Item_Dropped_3.png",
            "LivingRoom_Arrange_Item_Set_1.png", "LivingRoom_Arrange_Item_Set_2.png",
            "LivingRoom_Arrange_Item_Set_3.png", "LivingRoom_Bg.png", "LivingRoom_Bin_Obj_1.png",
            "LivingRoom_Bin_Obj_10.png", "LivingRoom_Bin_Obj_2.png", "LivingRoom_Bin_Obj_3.png",
            "LivingRoom_Bin_Obj_4.png", "LivingRoom_Bin_Obj_5.png", "LivingRoom_Bin_Obj_6.png",
            "LivingRoom_Bin_Obj_7.png", "LivingRoom_Bin_Obj_8.png", "LivingRoom_Bin_Obj_9.png",
            "LivingRoom_Broken-bulb.png", "LivingRoom_Dirt-on-floor.png", "LivingRoom_Fan-bulb-after-repair.png",
            "LivingRoom_FloorWater_1.png", "LivingRoom_FloorWater_2.png", "LivingRoom_FloorWater_3.png",
            "LivingRoom_ObjDirt_1.png", "LivingRoom_ObjDirt_2.png", "LivingRoom_ObjDirt_3.png",
            "LivingRoom_ObjDirt_4.png", "LivingRoom_Table.png", "LivingRoom_Web_2.png", "PC_BinBack.png",
            "PC_BinFront.png",
        })},
        {"CatLevelScreen", with(kOverlays, {
            "CatLevel_Bg.png", "CatLevel_Level1.png", "CatLevel_Level2.png",
        })},
        {"CatSpa", with(kOverlays, {
            "BathView_Toilet_Bubble.png", "Particle_Drop.png", "Particle_Soft.png", "Spa_Bg.png", "Spa_Button.png",
            "Spa_Cat-dirt.png", "Spa_Cat.png", "Spa_CatBubble.png", "Spa_Extra-hair.png", "Spa_Eyeclose.png",
            "Spa_First-tool-water.png", "Spa_Tail.png", "Spa_Tool_1_panel.png", "Spa_Tool_2_Panel.png",
            "Spa_Tool_3_panel.png", "Spa_Tool_4_panel.png", "Spa_Tool_5_panel.png", "Spa_Tool_6_Panel.png",
            "Spa_WaterDrop.png",
        })},
        {"CatDressUp", with(kOverlays, {
            "CatDressup_Bg.png", "CatDressup_Cap.png", "CatDressup_Dress.png", "CatDressup_Dress_Thumb_1.png",
            "CatDressup_Dress_Thumb_10.png", "CatDressup_Dress_Thumb_2.png", "CatDressup_Dress_Thumb_3.png",
            "CatDressup_Dress_Thumb_4.png", "CatDressup_Dress_Thumb_5.png", "CatDressup_Dress_Thumb_6.png",
            "CatDressup_Dress_Thumb_7.png", "CatDressup_Dress_Thumb_8.png", "CatDressup_Dress_Thumb_9.png",
            "CatDressup_Glass.png", "CatDressup_Next-pre-button.png", "CatDressup_Panel.png",
            "CatDressup_Shoe.png", "DressUp_Cat.png", "DressUp_Tail.png", "Spa_Eyeclose.png",
        })},
        {"SwimmingPoolCleaning", with(kOverlays, {
            "BathView_Toilet_Bubble.png", "CB_done.png", "LR_Fan_Transp_Bg.png", "PC_BinBack.png",
            "PC_BinFront.png", "Particle_Drop.png", "Pool-Dirt.png", "Pool-clean-Tool.png",
            "PoolCleaning_PipeBox_Open.png", "PoolCleaning_PoolPlug_2.png", "PoolCleaning_Pool_Leaf_1.png",
            "PoolCleaning_Pool_Leaf_2.png", "Pool_BinDirt_1.png", "Pool_BinDirt_10_2.png", "Pool_BinDirt_11_2.png",
            "Pool_BinDirt_2.png", "Pool_BinDirt_3.png", "Pool_BinDirt_4.png", "Pool_BinDirt_5.png",
            "Pool_BinDirt_6.png", "Pool_BinDirt_7.png", "Pool_BinDirt_8.png", "Pool_BinDirt_9.png",
            "Pool_Crack.png", "Pool_FullPipe_1.png", "Pool_FullPipe_2.png", "Pool_FullPipe_3.png",
            "Pool_Glue-use.png", "Pool_Glue_Tool.png", "Pool_Hammer.png", "Pool_Net_Tool_Down_part.png",
            "Pool_Net_Tool_up-part.png", "Pool_Pop_After-Glue.png", "Pool_Pop_Bg_2.png", "Pool_Pop_Crack.png",
            "Pool_Pope_Pop_1.png", "Pool_Stair_Obj_1.png", "Pool_Stair_Obj_2.png", "Pool_Stair_Obj_3.png",
            "Pool_Stair_Obj_4.png", "Pool_Stair_Pop_Popup.png", "Pool_Stair_Pop_Shadow.png",
            "Pool_Stairs_Break.png", "Pool_Tiles-remove-tools.png", "Pool_Tiles-remove.png", "Pool_ToyThumb_1.png",
            "Pool_ToyThumb_2.png", "Pool_ToyThumb_3.png", "Pool_ToyThumb_4.png", "Pool_ToyThumb_5.png",
            "Pool_ToyThumb_6.png", "Pool_ToyThumb_Panal.png", "Pool_ToyThumb_Panal_Arrow.png",
            "Pool_WaterFillAnim_8.png", "Pool_pipe.png", "SwimmingPool_Bg.png",
        })},
        {"ColorBookLevelScreen", with(kOverlays, {"ColorBookLevelscreen_Bg.png", "LS_next.png", "CB_LS_1.png", "CB_LS_2.png", "CB_LS_3.png", "CB_LS_4.png", "CB_LS_5.png", "CB_LS_6.png", "CB_LS_7.png", "CB_LS_8.png", "CB_LS_9.png", "CB_LS_10.png", "CB_LS_11.png", "CB_LS_12.png", "CB_LS_13.png", "CB_LS_14.png", "CB_LS_15.png", "CB_LS_16.png", "CB_LS_17.png", "CB_LS_18.png", "CB_LS_19.png", "CB_LS_20.png"})},
        {"ColorBookPlay", with(kOverlays, {"CB_ColorImages_1.png", "CB_PlayareaPanel.png", "CB_delete.png",
                                           "PlayareaEarase.png", "CB_done.png", "LS_next.png", "CB_Color_Cap.png",
                                           "CB_Color_1.png", "CB_Color_2.png", "CB_Color_3.png", "CB_Color_4.png", "CB_Color_5.png", "CB_Color_6.png", "CB_Color_7.png", "CB_Color_8.png", "CB_Color_9.png", "CB_Color_10.png", "CB_Color_11.png", "CB_Color_12.png"})},
        {"JigSawLevelScreen", with(kOverlays, {
            "ColorBookLevelscreen_Bg.png", "JS_LS_1.png", "JS_LS_2.png", "JS_LS_3.png", "JS_LS_4.png",
            "JS_LS_5.png", "JS_LS_6.png", "LS_next.png",
        })},
        {"JigSawLevelPlay", with(kOverlays, {
            "GrayScale_1.png", "JS_Line_6.png", "JS_PA_Bg.png", "JS_PA__Button.png", "Puzzle6_1_1.png",
            "Puzzle6_1_2.png", "Puzzle6_1_3.png", "Puzzle6_1_4.png", "Puzzle6_1_5.png", "Puzzle6_1_6.png",
        })},
        {"CarRepairView", with(kOverlays, {
            "AirTool_Use.png", "AirTool_Use_1.png", "AirTool_Use_2.png", "BathView_Toilet_Bubble.png",
            "BlowerTool_Panal.png", "CarOilValve.png", "CarRepair_Bg.png", "CarRepair_Btn_1.png",
            "CarRepair_Btn_2.png", "CarRepair_Btn_3.png", "CarRepair_Car.png", "CarRepair_Tyre_1.png",
            "CarRepair_Up-panel.png", "CarScrach_1.png", "CarScrach_2.png", "CarScrach_3.png", "CarScrach_4.png",
            "CarScrach_5.png", "CarWashTool_Panal.png", "CarWashTool_Use_1.png", "CarWashTool_Use_2.png",
            "CarWashTool_Use_3.png", "Car_Bubble.png", "Car_Dirt.png", "Car_Water.png", "Car_Waterdrop.png",
            "GasTool_Panal.png", "HammerTool_Panal.png", "OilTool_Panal.png", "OilTool_Use_1.png",
            "OilTool_Use_2.png", "Particle_Drop.png", "Particle_Soft.png", "PipeTool_Panal.png",
            "SpongeTool_Panal.png", "TovelTool_Panal.png",
            // Drawn later: the other dent, and each tool's picture while it is held.
            "CarScrach_6.png", "PipeTool_Use.png", "SpongeTool_Use.png", "BlowerTool_Use.png", "HammerTool_Use.png",
            "GasTool_Use.png", "TovelTool_Use.png", "CarRepair_Tyre_2.png", "CarRepair_Tyre_3.png",
        })},
        {"KitchenCleaning", with(kOverlays, {
            "Kitchen_Bg.png", "Kitchen_Sink-in-dirt.png", "Kitchen_Dirt-on-floor.png", "Kitchen_Web_2.png",
            "Kitchen_PA_Sink_1.png", "Kitchen_ArrangeItems_Floor_1.png", "Kitchen_ArrangeItems_Floor_2.png",
            "Kitchen_ArrangeItems_Floor_3.png", "Kitchen_ArrangeItems_Floor_4.png",
            "Kitchen_ArrangeItems_Floor_5.png", "Kitchen_ArrangeItems_Floor_6.png",
            "Kitchen_ArrangeItems_Floor_7.png", "Kitchen_ArrangeItems_Floor_8.png",
            "Kitchen_ArrangeItems_Floor_9.png", "Kitchen_ArrangeItems_Floor_10.png",
            "Kitchen_ArrangeItems_Floor_11.png", "Kitchen_ArrangeItems_Set_1.png",
            "Kitchen_ArrangeItems_Set_2.png", "Kitchen_ArrangeItems_Set_3.png", "Kitchen_ArrangeItems_Set_4.png",
            "Kitchen_ArrangeItems_Set_5.png", "Kitchen_ArrangeItems_Set_6.png", "Kitchen_ArrangeItems_Set_7.png",
            "Kitchen_ArrangeItems_Set_8.png", "Kitchen_ArrangeItems_Set_9.png", "Kitchen_ArrangeItems_Set_10.png",
            "Kitchen_ArrangeItems_Set_11.png", "Kitchen_Bin_Dirt_1.png", "Kitchen_Bin_Dirt_2.png",
            "Kitchen_Bin_Dirt_3.png", "Kitchen_Bin_Dirt_4.png", "Kitchen_Bin_Dirt_5.png", "Kitchen_Bin_Dirt_6.png",
            "Kitchen_Bin_Dirt_7.png", "Kitchen_Bin_Dirt_8.png", "Skin_DishWash_Zoom.png", "Skin_DishWash_Tap.png",
            "Particle_Drop.png", "Sink_Obj_5.png", "Sink_Obj_5_Dirt.png", "Sink_Obj_5_Bubble.png",
            "Sink_Obj_4.png", "Sink_Obj_2_Dirt.png", "Sink_Obj_2_Bubble.png", "Sink_Obj_3.png", "Sink_Obj_2.png",
            "Sink_Obj_1.png", "Sink_Obj_1_Dirt.png", "Sink_Obj_1_Bubble.png", "Skin_DishWash_Shampoo-Drop.png",
            "Skin_DishWash_Shampoo.png", "BathView_Sink_Sponge.png", "Kitchen_Sink_Bg.png",
            "Kitchen_SinkDirt_1.png", "Kitchen_SinkDirt_2.png", "Kitchen_SinkDirt_3.png", "Kitchen_SinkDirt_4.png",
            "Kitchen_SinkDirt_5.png", "Kitchen_SinkDirt_6.png", "Kitchen_Sink_Dirt.png", "Kitchen_Sink_Filter.png",
            "Kitchen_Sink_Filter-dirt.png", "Car_Waterdrop.png", "Kitchen_Sink_Filter-tool.png", "Sink_Spray1.png",
            "BathView_Sink_Towel.png", "PC_BinBack.png", "PC_BinFront.png", "Particle_Soft.png",
            "BathView_Floor-dirt.png", "BathView_for-web.png", "BathView_Toilet_Bubble.png",
        })},
    };
    return t;
}

}  // namespace

const std::vector<std::string>& screenPictures(const std::string& screen) {
    static const Names none;
    auto it = table().find(screen);
    return it == table().end() ? none : it->second;
}

std::string screenAfterLoading() {
    if (WhichScene == 1) return "MainScreen";
    if (WhichScene == 2) return "LevelScreen";
    if (WhichScene == 3) {
        const Activity* a = findActivity(whichLevelSelected);
        return a && a->create ? a->screen : "";
    }
    return "";
}
