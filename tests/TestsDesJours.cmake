# The tests of days and times, run again in the zones of RIVAX_FUSEAUX_JOURS (tests/CMakeLists.txt).
# Tests that set their own zones (the "Fuseaux/" suites, and those written for Paris's clock,
# which set Paris themselves) already run where they mean to and are not listed.

# Headless tests: gtest filters.
set(RIVAX_JOURS_unit_platform "Jours.*")
set(RIVAX_JOURS_unit_app
    "TemplateTest.AgeTurnsOnTheLocalBirthday:TemplateTest.BirthDateForms:TemplateTest.ContestFields:TemplateTest.NoIdentityLeavesIdentityFields:TemplateTest.IdentityAndContestTogether")
set(RIVAX_JOURS_unit_database
    "ConcListDays.*:ConcListNotes.*:ConcListPrizes.*:EtatsJour.*:ExportCSV.*:ExportXML.*:ExportNoms.*:Demarrage.*:ConcoursPeriodiques.*")
set(RIVAX_JOURS_unit_net
    "ImportXML.*Date*:ImportXML.*Day*:ImportXML.Feed*:LireDateXML.*:AnalyserReponseTLN.*:ConcoursDepuisTLN.*:LireDateTLN.*:ImportFichierCSV.*:Import.DatesAreRepairedAgainstNow:Import.EveryRecordEndedStillMovesTheLastImportNumber:Reimport.*:HeureInternet.*")
set(RIVAX_JOURS_unit_mainwindow
    "StatutConcours.*:DetailConcours.*Date*:DetailConcours.NewContest*:ListeModele.LeFiltreRecoitStatutEtJours:ListeModele.Compteurs*:ListeModele.UnConcoursAUnSeulEtatPourIconeFiltresEtCompteurs:LancementConcours.OuvrirSansFenetre:LancementConcours.TextesSelonLeConcoursEtLesOptions:Filtre.BuiltInFiltersByStatusAndDays:Filtre.FutureStartsHiddenOnlyWhenAsked:Filtre.UniqueSiteRule:Filtre.PersonalFilterCriteria:HorlogeAlarmes.FirstRing*")
set(RIVAX_JOURS_unit_options "Archives.SelectionByAgeAndCriterion:ArchivageLots.SelectionByAgeAndState")
set(RIVAX_JOURS_unit_tools
    "InfoJourConcours.*:Alarmes.MinutesEtHeure:Alarmes.Minuit*:Bulletin.*:TitreJour.*:PenseBeteModele.*:SeriesLots.DeuxMoisDonnentSixBarres:StatsLots.PeriodesEnJoursAffiches:StatsLots.ResumeLotsCompteEtBilan:StatsLots.ResumeConcours:StatsLotsCSV.LignesEtOctets")

# Display tests: the tests of days of each suite; the rest of a suite (sizes, sorting, keys)
# does not change with the zone.
set(RIVAX_JOURS_gui_tools
    "PenseBeteDlg.NotesKeptAcrossDayChanges*:PenseBeteDlg.CountsFollowTheSelectedDay*:PenseBeteDlg.DaysWithANoteDrawBold*:GestionLots.DoubleClicPuisSauverGardeLHeure:GestionLots.Nouveau*:GestionLots.LeMenuDeModifierFaitUneCopie:GestionLots.LignesEtTriParClicSurEntete:GestionLots.ExportCSV*:GestionLots.RechercheBaseEtArchive*:InfosDuJour.TheCommandShowsTheDaysContests*:InfosDuJour.NothingAtAllGivesTheNoEventLine:InfosDuJour.ValiderWithTheBoxTicked*:InfosDuJour.TheStartUpCheckOpensItForTodaysNote:ResumeConcours.CountsArchiveAndBaseForThePeriodChosen:ResumeConcours.WithoutArchiveTheCurrentBaseAlone:ResumeLotsDlg.OpensOnTheMonth*:ResumeSites.OpensOnTheYear*:Alarmes.MinuitDansDixMinutesNestPasPerdue:Alarmes.MinuitDansTrenteSecondesSonneAMinuit:Alarmes.AjouterSansTexteUneEtDeuxMinutes")
