#pragma once
// " Vettori - Lista Spedizioni Giornaliere": the customer invoices of a
// period summed into shipments (carrier, customer, addressee, delivery
// address and town, payment terms), printed carrier by carrier, then on
// request one fixed-width shipment file per carrier (CP850, CR LF, no
// end-of-file mark). A figure too wide for its column is written as
// asterisks over the column and the file is refused: the columns never
// shift.

#include "selezioni/lista_stampa.h"

#include <QString>

#include <memory>
#include <vector>

namespace vorn {

class Intervallo_nominativi;
class Selezione_documenti;

struct Spedizione
{
    int codvet = 0, mmcc = 0, ssss = 0, pagamento = 0, colli = 0, numfat = 0;
    uint32_t reccli = 0;
    QString nominativo, cliente, destinatar, indirizzo, localita, nfata, nfatb, c_ind, c_cap, c_loc, c_pro, descpag;
    double peso = 0, impcon = 0;
};

// The line of a shipment in the carrier's file (255 characters); traboccato
// set when a figure does not fit its column.
QString Riga_spedizione(const Spedizione &s, bool *traboccato = nullptr);

class TFM_SSVETSGI : public Lista_stampa
{
public:
    explicit TFM_SSVETSGI(QWidget *owner);
    ~TFM_SSVETSGI() override;

    void Azzera_variabili() override;
    // F10: the shipments summed, printed, then the carriers' files.
    void Esegui() override;
    static QByteArray Layout_interno();

    Intervallo_nominativi &Vettori() { return *m_intervallo; }
    Selezione_documenti &Documenti() { return *m_documenti; }
    ui::AlignEdit *AE_CODCAUSA = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr;
    // The shipments of the last run, in the carriers' order.
    const std::vector<Spedizione> &Spedizioni() const { return m_spedizioni; }

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    void Istruzione(QString &, std::vector<SqlValue> &) const override {}
    bool Interroga() override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    // The designer gets the shipments as they stand (none after clearing),
    // every field of them.
    std::unique_ptr<report::Pipeline> Pipeline_designer() override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;

private:
    void Cerca_causale_campo(bool lista);
    // The files of the carriers, each asked for.
    void Scrivi_file();

    std::unique_ptr<Tabella> m_catalogo, m_causamag, m_clienti, m_condpag, m_vettori, m_fatture;
    std::unique_ptr<Intervallo_nominativi> m_intervallo;
    std::unique_ptr<Selezione_documenti> m_documenti;
    std::vector<Spedizione> m_spedizioni;
    int m_causale = 0; // the causal accepted
};

extern TFM_SSVETSGI *FM_SSVETSGI;

} // namespace vorn
