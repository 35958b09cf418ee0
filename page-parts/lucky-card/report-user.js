// The operator's name as the report panel, the win query and the automatic
// claims of the card pages read it.
var user_name = localStorage.getItem("user_name");
