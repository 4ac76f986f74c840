/*
 * Sets up the statistic that compares article turnover over the years. The constructor lays out
 * the input rows on the Fatturati_righe base, and Catena turns the typed values into a request
 * whose phases become the steps of the run. The remaining overrides supply the article texts for
 * levels, headings and workbook. Voci_fatturati_articoli() feeds both the level combos and
 * Codice_livello, which keeps the two numberings equal.
 */
#include "statistics/fatturati/u_ssfatanniart.h"

#include "statistics/comune/filtri_articoli_statistica.h"

#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/ui/controls.h"

#include <QComboBox>

namespace vorn {

TFM_SSFATANNIART *FM_SSFATANNIART = nullptr;

namespace {

// Shared by the configuration's Excel title and File_excel, so the two names can't drift apart.
const QString kFileExcelArticoli = QStringLiteral("Fatturati Anni a confronto - Articoli");

Configurazione_statistica Configurazione_articoli()
{
    Configurazione_statistica c;
    c.errore_sql = Stile_errore_sql::Numero;
    c.form = {.nome = QStringLiteral("FM_SSFATANNIART"),
              .titolo = QStringLiteral(" Fatturati - Anni a confronto - Articoli"),
              .esegui = QStringLiteral(" F10 - Conferma la lista"),
              .etichetta_data = QStringLiteral("Elaborata il")};
    c.modello = QStringLiteral("Fatturati Anni a confronto - Articoli.rtm");
    c.titolo_excel = kFileExcelArticoli;
    c.didascalia_excel = QStringLiteral(" Esporta i dati in Excel");
    c.margini = true;
    return c;
}

} // namespace

TFM_SSFATANNIART::TFM_SSFATANNIART(QWidget *owner) : Fatturati_righe(owner, Configurazione_articoli())
{
    Campi_periodo();
    Campi_documenti([this] {
        CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
        CB_TIPOLISTA->addItems({QStringLiteral("Solo voci movimentate"), QStringLiteral("Tutti")});
        Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    });
    Campi_articoli();
    Campi_livelli(Voci_fatturati_articoli(), Regole_fatturati_articoli());
    Accanto(ME_DATAELAB, Image4);
    Salto(CB_RAG[3], ME_DATAELAB);
    Griglia_anni(280, true);
    Barra_selezioni();
    resize(840, 640);
}

TFM_SSFATANNIART::~TFM_SSFATANNIART() = default;

QWidget *TFM_SSFATANNIART::Primo_campo() const
{
    return ME_DATAELAB;
}

void TFM_SSFATANNIART::Azzera_variabili()
{
    Fatturati_righe::Azzera_variabili();
    // CB_TIPOLISTA stays null until the constructor's callback creates it, so a reset before that
    // leaves the combos alone.
    if (CB_TIPOLISTA) {
        CB_TIPOLISTA->setCurrentIndex(0);
        CB_RAG[0]->setCurrentIndex(0);
        for (int i = 1; i < 4; ++i)
            CB_RAG[size_t(i)]->setCurrentIndex(0);
    }
}

bool TFM_SSFATANNIART::Catena(std::vector<Passo_statistica> &passi)
{
    Richiesta_fatturati_articoli r;
    Periodo_richiesta(r);
    r.documenti = Documenti();
    r.escludi_qta_zero = CB_QTA->currentIndex() == 1;
    // Index 1 is "Tutti". Index 0, which Azzera_variabili restores, lists only the items with
    // movements, and so does a combo with nothing selected (-1).
    r.tutti = CB_TIPOLISTA->currentIndex() == 1;
    r.articoli = Articoli().Valori();
    Catena_fatturati c = Catena_fatturati_articoli(r);
    return Passi_fatturati(c.fasi, c.avvisi, passi, false);
}

int TFM_SSFATANNIART::Codice_livello(Livello l) const
{
    return Codice_voce_livello(Voci_fatturati_articoli(), l);
}

QString TFM_SSFATANNIART::Descrizione_livello(int codice) const
{
    return Descrizione_livello_articoli(codice);
}

QString TFM_SSFATANNIART::Prefisso_livello(int codice) const
{
    return Prefisso_livello_articoli(codice);
}

QString TFM_SSFATANNIART::Titolo_cartella() const
{
    return QStringLiteral("FATTURATO ARTICOLI AL ");
}

QString TFM_SSFATANNIART::File_excel() const
{
    return kFileExcelArticoli;
}

QString TFM_SSFATANNIART::Intestazione_1() const
{
    return Articoli().Intestazione(true, false);
}

QString TFM_SSFATANNIART::Intestazione_2() const
{
    // The flags are the reverse of those in Intestazione_1, and the base class's own text follows
    // the article part.
    return Articoli().Intestazione(false, true) + Fatturati_righe::Intestazione_2();
}

} // namespace vorn
