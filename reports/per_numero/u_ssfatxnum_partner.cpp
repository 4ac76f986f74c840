// The partner files of the invoice list: TEMRA from the list page, GORLAT
// from the selection page.

#include "reports/per_numero/u_ssfatxnum.h"
#include "reports/riepiloghi/file_gorlat.h"
#include "reports/riepiloghi/file_temra.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/scrittori/file_fisso.h"
#include "platform/ini/ini_file.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFileInfo>

namespace vorn {

// The two commands belong to different pages: TEMRA needs a finished list and a full customer
// code, GORLAT shows only on the selection page. Both also depend on a flag set elsewhere in the
// form.
void TFM_SSFATXNUM::Comandi_lista()
{
    Mostra_comando(TB_TEMRA, Risultato() && m_temra_ini && Mmcc() > 0 && Ssss() > 0);
    Mostra_comando(TB_GORLAT, !Risultato() && m_gorlat_ini);
}

void TFM_SSFATXNUM::TB_TEMRAClick()
{
    // Repeats the visibility test of Comandi_lista, so a call that does not come from the visible
    // button does nothing.
    if (!Risultato() || Mmcc() <= 0 || Ssss() <= 0)
        return;
    const std::filesystem::path ini =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("filtemra.ini")).toStdString();
    // AREAFILE only proposes a folder and NOME only feeds the proposed file name; either may be
    // blank, since the user still picks the file in the save dialog.
    const QString area = IniFile::read(ini, QStringLiteral("DATI"), QStringLiteral("AREAFILE")).trimmed();
    const QString nome = IniFile::read(ini, QStringLiteral("DATI"), QStringLiteral("NOME")).trimmed();
    // The chosen customer's supplier code, in the year listed.
    QString gruppo;
    {
        SqlConnection c;
        Prepara_connessione_archivi(c);
        SqlRowSet r;
        // Connection, query and first row are tried in turn. If one fails, gruppo stays empty and
        // takes the same exit as a customer whose GRUPPO is blank.
        if (c.connect() &&
            c.open(QStringLiteral("SELECT GRUPPO FROM ") + Tabella_sql(QStringLiteral("CLIENTI")) +
                       QStringLiteral(" WHERE MMCC=? AND SSSS=?"),
                   r, {SqlValue::integer(Mmcc()), SqlValue::integer(Ssss())}) &&
            r.first())
            gruppo = r.getString("GRUPPO").trimmed();
    }
    if (gruppo.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCodice Fornitore per lo sviluppo del file FILTEMRA non "
                                        "specificato\nin anagrafica clienti nel campo GRUPPO.\n\nImpossibile "
                                        "generare il file."));
        return;
    }
    // The answer is used as a number: 2 asks for the previous version, and any other value,
    // whichever way the dialog ended, produces the new one.
    const int scelta = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nSelezionare il tipo di file ..."),
                                          QStringLiteral(" FILE TEMRA "),
                                          {QStringLiteral("Nuova Versione"), QStringLiteral("Versione Precedente")});
    // The request carries a table-name function instead of fixed names, so the generator reads the
    // tables of the year listed. The lambda holds this form and must not outlive the call.
    Richiesta_temra rq{.tabella = [this](const QString &t) { return Tabella_sql(t); },
                       .gruppo = gruppo,
                       .mmcc = Mmcc(),
                       .ssss = Ssss(),
                       .nuova = scelta != 2};
    const SqlRowSet &righe = Righe();
    // The documents are taken from the list's own row set, so the file covers what the list's
    // query found. Values are read by row index, which leaves the row set's current position
    // alone.
    for (int i = 0; i < righe.recordCount(); ++i) {
        auto v = [&righe, i](const char *campo) { return righe.valueAt(i, righe.columnIndex(campo)); };
        rq.documenti.push_back({.numero = int(v("NUMERO").toDouble()),
                                .data = SqlRowSet::dateOf(v("DATA")),
                                .causale = int(v("CODCAUSA").toDouble()),
                                .tipo_causa = SqlRowSet::textOf(v("TIPO_CAUSA"))});
    }
    // The grid stays disabled during the run and is enabled again before the outcome is examined,
    // so each return further down leaves a usable list.
    Lista()->griglia->setEnabled(false);
    Esito_temra esito;
    {
        // Both panels are left empty at the end, whatever the run's outcome.
        Barra()->mostra(QString(), 0);
        Barra()->mostra(QString(), 1);
        Stato_barra stato(Barra());
        Operazione_lunga op(Barra(), QStringLiteral(" Export Dati FILTEMRA "));
        op.mostra(QStringLiteral(" Generazione file in corso ..."), 0);
        // The first callback is asked whether to stop, the second shows the invoice being handled
        // in panel 1. Both use op by reference, which lives until this block ends.
        esito = Righe_temra(
            rq, [&op](const QString &) { return op.abbandonato(); },
            [&op](const QString &fattura) { op.mostra(fattura, 1); });
    }
    Lista()->griglia->setEnabled(true);
    Prima_riga();
    Lista()->griglia->setFocus();
    // The order of the tests matters: an abandoned run ends silently, an error shows its own text,
    // and only a run without either can report that there was nothing to export.
    if (esito.abbandonato)
        return;
    if (!esito.errore.isEmpty()) {
        Mostra_messaggio(esito.errore);
        return;
    }
    if (esito.righe.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDati da esportare nel file FILTEMRA inesistenti."));
        return;
    }
    const QString proposto = Nome_file_temra(nome, Mmcc(), Ssss(), ME_DATAELAB->date());
    // Without a configured area the bare name is proposed; otherwise it is joined to the folder. A
    // cancelled dialog or a name made only of an extension ends the export with no file written.
    QString file = ui::fileDialogs()
                       .saveFile(QString(), area.isEmpty() ? proposto : QDir(area).filePath(proposto),
                                 QStringLiteral("File Ascii (*.txt)"))
                       .trimmed();
    if (file.isEmpty() || QFileInfo(file).completeBaseName().trimmed().isEmpty())
        return;
    // Only a name without any extension receives .txt: "dati" becomes "dati.txt", while "dati.asc"
    // is kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".txt");
    QString errore;
    Mostra_messaggio(Scrivi_file_atomico(file, Dati_temra(esito.righe), errore)
                         ? QStringLiteral("ATTENZIONE ! File generato.")
                         : QStringLiteral("ATTENZIONE ! File non generato."));
}

} // namespace vorn

namespace vorn {

// Works from the selection page through a chain of checks (output area, month, confirmation).
// Leaving at one of them keeps the page as it is; once the run has started, the page is cleared at
// the end whatever happened.
void TFM_SSFATXNUM::TB_GORLATClick()
{
    const Sessione &s = Sessione_corrente();
    const QString area =
        IniFile::read(QDir(s.Cartella_programma).filePath(QStringLiteral("CONTROLLI/GORLAT.ini")).toStdString(),
                      QStringLiteral("AREA"), QStringLiteral("AREA"))
            .trimmed();
    // Checked before anything is asked, so the user does not confirm a run that has nowhere to
    // write.
    if (area.isEmpty() || !QFileInfo(area).isDir()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE ..\\CONTROLLI\\GORLAT.INI\n\nArea di generazione file "
                                        "inesistente o non inizializzata\n\nImpossibile proseguire."));
        return;
    }
    // Item 0 is not a month. The index itself is passed on as the month number, so the third month
    // in the combo must stay at index 3.
    const int mese = CB_MESE->currentIndex();
    if (mese <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare il mese da analizzare."));
        return;
    }
    const int anno = Anno_lista();
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nGenerazione File GORLAT.\n\nMese : ") + CB_MESE->currentText() +
                            QStringLiteral("\nAnno : ") + QString::number(anno) + QStringLiteral("\n\nConfermi ?"),
                        QStringLiteral(" File Gorlat "), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
        return;
    // The month's range only once confirmed: No leaves the page as it is.
    CB_MESEChange();
    Esito_gorlat e;
    {
        Stato_barra stato(Barra());
        Operazione_lunga op(Barra(), QStringLiteral(" File Gorlat "));
        op.mostra(QStringLiteral(" Selezione dati in corso. Attendere ..."), 0);
        // The callback receives position and total, moves the progress and returns true to stop
        // the run.
        e = Righe_gorlat({.tabella = [this](const QString &t) { return Tabella_sql(t); }, .anno = anno, .mese = mese},
                         [&op](int i, int n) {
                             op.progresso(i, n);
                             return op.abbandonato();
                         });
    }
    // An abandoned run writes no file and shows no message. Otherwise an error comes first, then
    // the case where sales, consumption and stock are all empty; one non-empty set is enough to
    // write the files.
    if (!e.abbandonato) {
        if (!e.errore.isEmpty()) {
            Mostra_messaggio(e.errore);
        } else if (e.vendite.isEmpty() && e.consumi.isEmpty() && e.stock.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDati inesistenti con le selezioni impostate."));
        } else {
            const QString cartella = Cartella_gorlat(area, anno, mese);
            QString errore;
            if (!QDir().mkpath(cartella))
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile creare l'area\n\n") + cartella +
                                 QStringLiteral("\n\nFile GORLAT non generati."));
            else if (!Scrivi_file_gorlat(File_gorlat(cartella, s.Ragione_sociale_ditta, anno, mese), e, errore))
                Mostra_messaggio(errore);
            else {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOperazione completata."));
                // The folder is opened only after both its creation and the writing succeeded.
                ui::desktop().openFolder(cartella);
            }
        }
    }
    Azzera_variabili();
}

} // namespace vorn
