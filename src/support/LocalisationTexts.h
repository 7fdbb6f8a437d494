#pragma once
// The interface texts: each key with its French default. A default is stored
// behind a "‡", which the lookup removes when no translation is found.
// "¿%" marks where a caller inserts a value (see Fncts::FracTexte).
// The space before ":", "?" and "!" is an ordinary space.

#define KOLVENDA_LOCALISATION(X) \
    X(Menu_Fichier, "‡Fichier") \
    X(Menu_FichierNouvellePartie, "‡Nouvelle partie…") \
    X(Menu_FichierNouvPartEssai, "‡Créer combinaison") \
    X(Menu_FichierNouvPartPap, "‡Coller combinaison") \
    X(Menu_FichierChargerPartie, "‡Charger partie…") \
    X(Menu_FichierSauverPartie, "‡Enregistrer partie…") \
    X(Menu_FichierCombPressPap, "‡Copier combinaison") \
    X(Menu_Edit, "‡Édition") \
    X(Menu_EditEffEss, "‡Effacer l'essai en cours") \
    X(Menu_EditCopiEss, "‡Copier l'essai précédent") \
    X(Menu_EditPasteTxt, "‡Coller texte") \
    X(Menu_Preferences, "‡Préférences…") \
    X(Menu_Options, "‡Options") \
    X(Menu_OptPlateau, "‡Plateau") \
    X(Menu_OptPlat4trous, "‡4 trous") \
    X(Menu_OptPlat6trous, "‡6 trous") \
    X(Menu_OptNbPions, "‡Nombre de pions") \
    X(Menu_OptionsNbC6, "‡6") \
    X(Menu_OptionsNbC8, "‡8") \
    X(Menu_OptionsNbC10, "‡10") \
    X(Menu_OptionsNbC12, "‡12") \
    X(Menu_OptNiveau, "‡Niveau") \
    X(Menu_OptNivDebutant, "‡Débutant") \
    X(Menu_OptNivNormal, "‡Normal") \
    X(Menu_OptNivExpert, "‡Expert") \
    X(Menu_OptFacile, "‡Mode facile") \
    X(Menu_OptSfx, "‡Effets sonores") \
    X(Menu_OptSkin, "‡Habillage") \
    X(Menu_OptSknGris, "‡Gris") \
    X(Menu_OptSknBleu, "‡Bleu") \
    X(Menu_OptSknJaune, "‡Jaune") \
    X(Menu_OptSknVert, "‡Vert") \
    X(Menu_OptSknRouge, "‡Rouge") \
    X(Menu_OptSknViolet, "‡Violet") \
    X(Menu_OptPawn, "‡Pions") \
    X(Menu_OptPwnCoul, "‡Couleurs") \
    X(Menu_OptPwnLettr, "‡Lettres") \
    X(Menu_OptPwnSymb, "‡Symboles") \
    X(Menu_OptPwnToons, "‡Toons") \
    X(Menu_OptControle, "‡Afficher Contrôle") \
    X(Menu_OptVoirComb, "‡Dévoiler combinaison") \
    X(Menu_Aide, "‡Aide") \
    X(Menu_AideAide, "‡Aide Kolvenda") \
    X(Menu_AppleApropos, "‡À propos de Kolvenda") \
    X(Menu_AppleVMaJ, "‡Vérifier les mises à jour…") \
    \
    X(Btn_Ok, "‡Ok") \
    X(Btn_Annuler, "‡Annuler") \
    X(Btn_Fermer, "‡Fermer") \
    X(Btn_Enreg, "‡Enregistrer") \
    X(Btn_NePasEnreg, "‡Ne pas enregistrer") \
    X(Btn_NouvPart, "‡Nouvelle partie") \
    X(Btn_JeTriche, "‡Je contrôlais") \
    X(Btn_LireAbout, "‡Lire À propos") \
    X(Btn_FAQ, "‡FAQ") \
    X(Btn_SiteWeb, "‡Site Web") \
    X(Btn_Historic, "‡Historique") \
    X(Btn_Quit, "‡Quitter") \
    \
    X(Txt_CombinNonValide, "‡La combinaison de votre essai n'est pas valide.\rElle doit être du niveau ¿%.") \
    X(Txt_CopierCombinaison, "‡Copiez le texte ci-dessous et sélectionnez le menu “¿%” dans ¿% :") \
    X(Txt_Triche, "‡Cette image est affichée parce que vous avez triché, soit en déplaçant le capot, " \
                  "soit en affichant la fenêtre de contrôle.") \
    X(Txt_CombVue, "‡Cette image est affichée parce que vous jouez une partie avec la combinaison " \
                   "non tirée par l'ordinateur.") \
    X(Txt_DeplCapot, "‡Vous avez failli dévoiler la combinaison en déplaçant le capot, si vous tenez " \
                     "à le faire, maintenez pressée la touche ⇧ (uniquement la première fois de " \
                     "chaque partie).") \
    X(Txt_AbPartieEnCours, "‡Une partie est en cours, souhaitez-vous l'abandonner et dévoiler la combinaison ?") \
    X(Txt_OpEnCours, "‡Une opération est en cours, vous devez d'abord l'arrêter !") \
    X(Txt_EnrPartieEnCours, "‡Une partie est en cours, souhaitez-vous l'enregistrer ?") \
    X(Txt_SelectFichier, "‡Sélectionner le fichier à charger :") \
    X(Txt_SelectDossSauv, "‡Sélectionner le dossier de sauvegarde :") \
    X(Txt_Rempl_Imposs, "‡Remplacement impossible !") \
    X(Txt_ErreurLectFich, "‡Il y a eu une erreur pendant la lecture du fichier.") \
    X(Txt_ErreurEcritFich, "‡Il y a eu une erreur pendant l'écriture du fichier.") \
    X(Txt_ErreurEcritQuit, "‡La partie n'a pas pu être enregistrée : le disque est peut-être plein.\r" \
                           "Kolvenda reste ouvert : libérez de la place, puis quittez à nouveau, ou " \
                           "enregistrez la partie ailleurs avec le menu “¿%” avant de quitter.") \
    X(Txt_SelectCoul, "‡Sélectionner une couleur") \
    X(Txt_AideNonDispo, "‡L'aide n'est pas disponible pour ¿%.\nVeuillez lire “¿%”.\n \n" \
                        "Cette version a été compilée pour ¿% avec ¿% le ¿%.") \
    X(Txt_Ver_a_jour, "‡Cette version est à jour.") \
    X(Txt_Ver_Nouv, "‡Une nouvelle mise à jour est disponible.") \
    X(Txt_Ver_MaJ_impo, "‡Impossible de vérifier les mises à jour pour le moment, veuillez vérifier " \
                        "votre connexion internet ou réessayer plus tard.") \
    X(Txt_LaunchFolderUnusable, "‡Kolvenda ne peut pas s'ouvrir, car il ne peut pas utiliser son dossier “¿%”.\r" \
                                "Vérifiez que ce dossier vous appartient, que vous seul y avez accès et que son " \
                                "disque est disponible, puis ouvrez de nouveau Kolvenda.") \
    X(Txt_LaunchNoAnswer, "‡Kolvenda est déjà ouvert, mais il ne répond pas.\rAttendez qu'il réponde, ou " \
                          "quittez-le (au besoin en forçant sa fermeture), puis ouvrez de nouveau Kolvenda ou " \
                          "votre partie.") \
    X(Txt_LaunchAnotherVersion, "‡Une autre version de Kolvenda est déjà ouverte.\rQuittez-la, puis ouvrez de " \
                                "nouveau Kolvenda ou votre partie.") \
    X(Txt_LaunchNotTaken, "‡Kolvenda est déjà ouvert, mais il n'a pas pu recevoir cette demande.\rQuittez-le, " \
                          "puis ouvrez de nouveau Kolvenda ou votre partie.") \
    X(Txt_LaunchNotReachable, "‡Les parties que vous ouvrirez pendant que Kolvenda est ouvert ne pourront pas lui " \
                              "parvenir.\rChargez-les avec le menu “¿%”, ou quittez Kolvenda avant de les ouvrir.") \
    X(Txt_LaunchNameTooLong, "‡Le fichier “¿%” ne peut pas être ouvert : son nom est trop long.\rDonnez-lui un " \
                             "nom plus court, puis ouvrez-le de nouveau.") \
    X(Txt_LaunchNoDisplay, "‡Kolvenda ne peut pas s'ouvrir, car l'affichage “¿%” ne répond pas. Ouvrez " \
                           "Kolvenda dans votre session graphique, ou démarrez d'abord cet affichage.") \
    X(Txt_LaunchNoDisplayNamed, "‡Kolvenda ne peut pas s'ouvrir, car aucun affichage ne lui est indiqué. Ouvrez " \
                                "Kolvenda dans votre session graphique.") \
    \
    X(StText_Plateau, "‡Plateau :") \
    X(StText_NbPions, "‡Nombre de pions :") \
    X(StText_Niveau, "‡Niveau :") \
    X(WinPref_Title, "‡Préférences") \
    X(StText_VolSfx, "‡Effets sonores :") \
    X(StText_CoulLettr, "‡Couleur des pions lettres :") \
    X(StText_CoulSymb, "‡Couleur des pions symboles :") \
    X(StTexteColFdFctrl, "‡Couleur de fond de la fenêtre contrôle :") \
    X(PushButtSelColFdFctrl_HT, "‡⌥ clic sur le bouton pour réinitialiser la couleur par défaut") \
    X(Pref_ChBoxAutoUpdt, "‡Vérifier automatiquement les mises à jour") \
    X(Titre_WinControle, "‡Contrôle") \
    \
    X(Infos_Texte, KOLVENDA_INFOS_TEXTE) \
    X(Infos_StTextVersion, "‡\n(⌥ clic pour copier dans le presse-papiers)") \
    X(Infos_StTextCopRight, "‡Tous droits réservés.")

// The help text of the About window. Blank lines between sections hold one
// space, except the one before the test mode, which is empty.
#define KOLVENDA_INFOS_TEXTE \
    "‡Le but du jeu est de trouver la combinaison tirée par l'ordinateur. La difficulté dépend " \
    "du nombre de trous, du nombre de couleurs et des trois façons de tirer la combinaison :\n" \
    "Débutant : la combinaison ne contient que des pions de couleurs différentes.\n" \
    "Normal : la combinaison peut contenir plusieurs pions de la même couleur.\n" \
    "Expert : la combinaison peut aussi contenir un ou plusieurs trous vides.\n" \
    " \n" \
    "Mode facile : les fiches sont placées dans l'ordre des pions.\n" \
    " \n" \
    "Règles du jeu :\n" \
    "Vous disposez de 16 essais. Composez chaque essai en faisant glisser des pions sur la rangée " \
    "en cours. Pour échanger deux pions, déplacez-les simplement. Pour changer la couleur d'un " \
    "pion, déposez le nouveau pion dessus. Pour retirer un pion, faites-le glisser n'importe où " \
    "et lâchez-le. Un double-clic place ou retire un pion.\n" \
    "Le bouton rouge efface toute la rangée en cours.\n" \
    "Pour copier l'essai précédent sur la rangée en cours, choisissez le menu “Copier l'essai " \
    "précédent” ou cliquez sur le bouton rouge en maintenant la touche ⇧, ⌥ ou ⌃. Si vous " \
    "maintenez l'une de ces touches en validant, l'essai est copié sur la rangée suivante.\n" \
    "Les pions de la réserve peuvent être déplacés, par exemple pour mettre en haut les couleurs " \
    "qui ne peuvent pas être dans la combinaison et en bas celles qui sont sûres. Un clic sur la " \
    "rangée en cours en maintenant la touche ⇧, ⌥ ou ⌃ place une coche, par exemple sur une " \
    "position sûre.\n" \
    "Le bouton vert valide l'essai. La réponse donne une fiche blanche par pion de la bonne " \
    "couleur mal placé et une fiche noire par pion de la bonne couleur bien placé. L'ordre et la " \
    "disposition des fiches n'indiquent rien sur la position des pions. Le son est différent " \
    "quand l'essai ne peut pas gagner, par exemple avec deux pions de la même couleur ou un trou " \
    "vide au niveau Débutant.\n" \
    " \n" \
    "La partie en cours est rétablie à chaque lancement de Kolvenda, et vous pouvez enregistrer " \
    "une partie à tout moment.\n" \
    "\n" \
    "Mode test : si vous maintenez les touches ⌃ et ⌥ en déplaçant le capot, il ne revient pas " \
    "à sa place.\n" \
    " \n" \
    "Le menu “Créer combinaison” lance une nouvelle partie dont la combinaison est l'essai en " \
    "cours, ou la même combinaison si la partie est terminée : quelqu'un d'autre peut ainsi " \
    "jouer sur cet ordinateur. Le menu “Copier combinaison” place dans le presse-papiers un " \
    "texte que vous pouvez coller dans un courriel à un ami.\n" \
    " \n" \
    "Vos suggestions sont les bienvenues ; merci de nous signaler toute anomalie. Kolvenda crée " \
    "son dossier de données “org.kolvenda.Kolvenda Datas” dans le dossier des données " \
    "d'applications de votre compte (en général ~/.local/share). Les auteurs déclinent toute " \
    "responsabilité quant à l'utilisation de ce programme et à toute perte de données."
