#include "services/cargo/soap/Serializacao.h"

namespace tavolin::soap::serializacao {

constinit const Arranjo ArrayOfint{ns::arrays, "ArrayOfint", xs::int_};
constinit const Arranjo ArrayOfstring{ns::arrays, "ArrayOfstring", xs::string};
constinit const Arranjo ArrayOfanyType{ns::arrays, "ArrayOfanyType", xs::anyType};

} // namespace tavolin::soap::serializacao
