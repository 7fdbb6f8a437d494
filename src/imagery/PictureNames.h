#pragma once
// The 78 named pictures, in the order of their families.
#define KOLVENDA_PICTURES(X) \
    X(FondGris) X(FondBleu) X(FondJaune) X(FondVert) X(FondRouge) X(FondViolet) \
    X(CapotGris) X(CapotBleu) X(CapotJaune) X(CapotVert) X(CapotRouge) X(CapotViolet) \
    X(PionCoul_A) X(PionCoul_B) X(PionCoul_C) X(PionCoul_D) X(PionCoul_E) X(PionCoul_F) \
    X(PionCoul_G) X(PionCoul_H) X(PionCoul_I) X(PionCoul_J) X(PionCoul_K) X(PionCoul_L) \
    X(PionLettr_A) X(PionLettr_B) X(PionLettr_C) X(PionLettr_D) X(PionLettr_E) X(PionLettr_F) \
    X(PionLettr_G) X(PionLettr_H) X(PionLettr_I) X(PionLettr_J) X(PionLettr_K) X(PionLettr_L) \
    X(PionSymb_A) X(PionSymb_B) X(PionSymb_C) X(PionSymb_D) X(PionSymb_E) X(PionSymb_F) \
    X(PionSymb_G) X(PionSymb_H) X(PionSymb_I) X(PionSymb_J) X(PionSymb_K) X(PionSymb_L) \
    X(PionToons_A) X(PionToons_B) X(PionToons_C) X(PionToons_D) X(PionToons_E) X(PionToons_F) \
    X(PionToons_G) X(PionToons_H) X(PionToons_I) X(PionToons_J) X(PionToons_K) X(PionToons_L) \
    X(FicheN) X(FicheB) X(TrouPion) X(TrouFiche) X(DropZone4) X(DropZone6) \
    X(DropZoneCheck) X(CheckMark) X(BoutonOk) X(BoutonOkOn) X(BoutonEff) X(BoutonEffOn) \
    X(ImgTriche) X(ImgCombV) X(MultiCoul) X(IconApp_128) X(Ombrik_Logo_Lm) X(Ombrik_Logo_Dm) \

