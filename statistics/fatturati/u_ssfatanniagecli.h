#pragma once
// " Fatturati - Anni a confronto - Agenti e Clienti": the invoiced turnover
// of each agent named on the invoices over six years, broken down by up to
// three customer or month levels; the grouped grid, the print (to the
// preview, or one agent's part to a PDF file), the workbook with the sheets
// of each agent, and the mail of each agent's part to him. The selection,
// the result grid and the agents' mailing list share one place.

#include "platform/ui/widgets_fwd.h"
#include "statistics/comune/statistica_base.h"

#include <functional>
#include <memory>

class QPlainTextEdit;
class QStackedWidget;

namespace vorn {

class Selezione_agenti;
struct Contratto_stampa_statistica;
struct Piano_statistica;

class TFM_SSFATANNIAGECLI : public Statistica_base
{
public:
    explicit TFM_SSFATANNIAGECLI(QWidget *owner);
    ~TFM_SSFATANNIAGECLI() override;

    void Azzera_variabili() override;
    void TB_EXCELClick() override;
    // The list print: to the preview, or of the rows given into a PDF file.
    bool Eseguelastampa(bool su_file, const QString &file, const SqlRowSet *righe = nullptr);
    // The workbook, a sheet (or more) per agent: asked interactively, or of
    // the rows given written to file without a question. True when written.
    bool Generaexcel(bool su_file, const QString &file, const SqlRowSet *righe = nullptr);
    // The designer on the agents' letter.
    void JvImageSquare4Click();

    // The mailing list.
    void TB_EMAILClick();
    void TB_INVIOClick();
    void TB_RITORNAClick();
    void Seleziona_riga();  // double click or Enter on "S"
    void Seleziona_tutti(); // click on the header of "S"
    bool Lista_email() const { return m_lista_email; }
    Tabella &Lavoro_email();
    Tabella &Agenti_tabella();

    // The workbook's plan of the last run.
    Piano_statistica Piano_cartella() const;

    Selezione_agenti *Agenti = nullptr;
    ui::ComboBox *CB_TIPOLISTA = nullptr, *CB_CONFERMA = nullptr;
    std::array<ui::ComboBox *, 3> CB_LIVELLI{}; // CB_RAG2 .. CB_RAG4
    QLineEdit *ED_OGGETTO = nullptr;
    QPlainTextEdit *RC_CORPOTXT = nullptr;
    ui::ToolButton *TB_EMAIL = nullptr, *TB_INVIO = nullptr, *TB_RITORNA = nullptr, *JvImageSquare4 = nullptr;
    ui::WorkGrid *DBG_AGE = nullptr;
    // The letter's HTML body as the last mail had it (for the tests).
    QString Ultimo_corpo;

protected:
    bool Apri_tabelle() override;
    QWidget *Primo_campo() const override;
    bool Controlli() override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    void Dopo_caricamento() override;
    void Dopo_risultato() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override { return Anno_elaborazione; }
    void Prepara_stampa(report::Report &r) override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    QStringList Titoli_livelli() const override;

private:
    struct Dati;
    Contratto_stampa_statistica Contratto() const;
    void Griglia_email();
    bool Tasto_email(QKeyEvent *e);
    bool Valida_cella(uint32_t record, const QString &campo, QString &testo);
    void Stato_riga();
    bool Invia_agente(const QString &gruppo, uint32_t record, bool pdf, bool &abbandona);
    std::unique_ptr<Dati> d;
    bool m_lista_email = false;
    const SqlRowSet *m_righe_stampa = nullptr;
};

extern TFM_SSFATANNIAGECLI *FM_SSFATANNIAGECLI;

// The name of an agent's sheet: the code, "-" and the trimmed name, of
// which the first 26 characters without / \ ? * [ ] and apostrophes, then
// " (" + the page with two digits + ")".
QString Nome_foglio_agente(int codice, const QString &nome, int pagina);

} // namespace vorn
