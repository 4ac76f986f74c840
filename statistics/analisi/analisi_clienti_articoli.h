#pragma once
// The analysis forms narrowed by customer and article attributes (points
// and returns statistics): the panel of ten customer and eleven article
// fields, each code checked on leaving (its description shown, its list
// opened when not found, a cancelled list leaving it blank), read once at
// the start of a run into the four selection tests.

#include "statistics/comune/analisi_base.h"

#include "lib/statistiche/piattaforma/selezione_clienti_articoli.h"
#include "platform/ui/widgets_fwd.h"

#include <array>
#include <vector>

class QLabel;
class QLineEdit;

namespace vorn {

// AlignEdit, DescLabel and LookupButton come with the selection form.

class Analisi_clienti_articoli : public Analisi_base
{
public:
    // The panel's tables are added to the configuration's.
    Analisi_clienti_articoli(QWidget *owner, Configurazione_analisi configurazione);
    ~Analisi_clienti_articoli() override;

    // The values of the run; an incomplete postcode range is cleared in the
    // panel too.
    Selezione_clienti_articoli Leggi_selezione();

    // A code field's lookup, by its edit ("ED_ARTSTATUSB").
    void BTR_CODICEClick(const QString &edit);
    void BTR_ARTICOLOClick();
    void BTR_MCSSFORABClick();

    ui::CodeEdit *ED_CODISO = nullptr, *ED_STATUS = nullptr, *ED_CATEGORIA = nullptr, *ED_GRUPPO = nullptr,
                 *ED_PROV = nullptr, *ED_DACAP = nullptr, *ED_ACAP = nullptr;
    ui::AlignEdit *AE_COD_ZON = nullptr, *AE_COD_REG = nullptr;
    ui::CodeEdit *ED_ARTICOLO = nullptr, *ED_ACATEGORIA = nullptr, *ED_TIPO_PROD = nullptr, *ED_AGRUPPO = nullptr,
                 *ED_CLASSE = nullptr;
    std::array<ui::CodeEdit *, 5> ED_ARTSTATUS{}; // ED_ARTSTATUS, ED_ARTSTATUSA .. ED_ARTSTATUSD
    ui::AlignEdit *AE_MMCC_FORAB = nullptr, *AE_SSSS_FORAB = nullptr;
    ui::LookupButton *BTR_ARTICOLO = nullptr, *BTR_MCSSFORAB = nullptr;
    ui::DescLabel *LB_D_MCSS_FORAB = nullptr;
    std::array<ui::ComboBox *, 4> CB_RAG{}; // the levels, when the member has them

    // A piece of the printed selection: the title, the field's code, "/",
    // the description and coda blanks; "" for an empty field (0 for a number).
    static QString Pezzo_selezione(const QString &titolo, const QLineEdit *campo, const QLabel *descrizione, int coda);

    // The rows of a statistic on nested levels as PP_STAMPA, in key order
    // (order 1) from the first, its tag the number of levels less one.
    static std::unique_ptr<report::Pipeline> Pipeline_livelli(Tabella &righe, int livelli);

    // The description label and button of a code field, by the edit's name.
    ui::DescLabel *Etichetta_campo(const QString &edit) const;
    ui::LookupButton *Pulsante_campo(const QString &edit) const;

protected:
    // Builds the panel on the selection page (the member calls it where
    // the fields go).
    void Campi_clienti_articoli();
    // The four level combos (CB_RAG1 .. CB_RAG4, the later three opening
    // on "Disattivato") in two rows.
    void Campi_livelli(const QStringList &voci);
    // The levels chosen; a wrong choice shows its message and takes the
    // focus. Then the number of levels and the heading "per A + B ...".
    bool Leggi_livelli(std::array<int, 4> &scelte, int &livelli, QString &intestazione);
    void Uscita_campo(QWidget *w, bool cambiato) override;
    QWidget *Primo_campo() const override;
    // "Clienti": MMCC, SSSS and "Ragione Sociale".
    int Lista_clienti(Tabella &t) override;
    // The caption of the article category's list ("" the lookup's own).
    QString m_titolo_acategoria = QStringLiteral("Categoria");
    // The article chosen in its list goes into the field in capitals (else
    // as stored).
    bool m_articolo_maiuscolo = false;

private:
    enum class Codici { Iso, Status_cliente, Provincia, Zona, Regione, Status_articolo, Tipo_prodotto, Gruppo, Classe };
    struct Voce_codice
    {
        QString nome;
        Codici tabella;
        QLineEdit *edit;
        ui::DescLabel *etichetta;
        ui::LookupButton *pulsante;
    };
    const Voce_codice *Campo_di(const QString &edit) const;
    // A code edit with its button and label (ED_X, BTR_X, LB_D_X).
    Voce_codice &Campo_codice(const char *nome, Codici tabella, int larghezza, const char *suggerimento);
    // Looks the field's code up (or lets the user choose it); true when found.
    bool Cerca(const Voce_codice &c, bool lista);
    void Uscita_fornitore(bool cambiato);

    std::vector<Voce_codice> m_campi;
};

} // namespace vorn
