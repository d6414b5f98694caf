<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
<name>Form1</name>
<message><source>Form1</source><translation>Formular1</translation></message>
<message><source>Test with resource</source><translation>Test mit Ressource</translation></message>
<message><source>Test with TqlLang</source><translation>Test mit TqlLang</translation></message>
<message><source>English</source><translation>Englisch</translation></message>
<message><source>German</source><translation>Deutsch</translation></message>
</context>
</TS>
