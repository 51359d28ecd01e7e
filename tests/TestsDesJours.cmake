# The tests of days and times, run again in the zones of RIVAX_FUSEAUX_JOURS (tests/CMakeLists.txt).
# A suite that sets its own zones (the "Fuseaux/" ones) already runs in them and is not listed.

# Headless tests: gtest filters.
set(RIVAX_JOURS_unit_platform "Jours.*")
set(RIVAX_JOURS_unit_app "TemplateTest.*:RemplacerChamp.*")
set(RIVAX_JOURS_unit_database
    "ConcListDays.*:ConcListNotes.*:ConcListPrizes.*:ConcListContests.*:EtatsJour.*:ExportCSV.*:ExportForum.*:ExportXML.*:ExportImpression.*:ExportNoms.*:FusionArchive.*:Demarrage.*:ConcoursPeriodiques.*")
set(RIVAX_JOURS_unit_net
    "ImportXML.*:LireDateXML.*:AnalyserReponseTLN.*:ConcoursDepuisTLN.*:LireDateTLN.*:ImportCSV.*:ImportFichierCSV.*:Import.*:Reimport.*:HeureInternet.*-*TooLarge*")
set(RIVAX_JOURS_unit_mainwindow
    "StatutConcours.*:DetailConcours.*:ListeModele.*:LancementConcours.*:HorlogeAlarmes.*:Filtre.*:ArchiveRecherche.*:Minuteries.*")
set(RIVAX_JOURS_unit_options "AgeArchives.*:ArchivageLots.*:Archives.*")
set(RIVAX_JOURS_unit_tools
    "InfoJourConcours.*:InfosDuJour.*:ListeLots*.*:Alarmes.*:PenseBeteModele.*:SeriesLots.*:StatsLots*.*:Bulletin.*:TitreJour.*")

# Display tests: suites, as regular expressions.
set(RIVAX_JOURS_gui_tools "^(PenseBeteDlg|GestionLots|InfosDuJour|ResumeConcours|ResumeLotsDlg|ResumeSites|StatDlg|Alarmes)$")
