<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Localisation</name>
    <message>
        <source>Menu_Fichier</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Txt_CombinNonValide</source>
        <translation>Ihr Versuch ist keine gültige Kombination.&#13;Sie muss der Stufe ¿% entsprechen.</translation>
    </message>
</context>
</TS>
